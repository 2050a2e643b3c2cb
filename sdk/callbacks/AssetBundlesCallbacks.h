/*
 * Passes the native side's asset-bundle notices on to subscribers. Bundle text that is well-formed
 * JSON goes to the holder reached through the host before the event is raised; the host is held by
 * reference and must outlive this object.
 */
#pragma once
// Asset-bundle notifications; the bundle list goes to the asset-bundle holder first.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class AssetBundlesCallbacks {
public:
    explicit AssetBundlesCallbacks(CallbackHost& host) : _host(host) {}

    using AssetBundlesAvailable = engine::Event<>;
    using AssetBundlesNotAvailable = engine::Event<>;

    AssetBundlesAvailable OnAssetBundlesAvailable;
    AssetBundlesNotAvailable OnAssetBundlesNotAvailable;

    void fireAssetBundlesAvailable(const std::string& data);
    void fireAssetBundlesNotAvailable();

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
