#pragma once
// BaseTracking: one analytics event being built, its name and its parameters in the order they
// were added, and the send to the SDK core.
//
// Design decisions
// - Keys are unique. A second value under a key the event already holds is refused with an error
//   line and spoils the event: its Track() then sends nothing, so a half-meant event never
//   reaches the analytics service. Nothing is thrown.
// - JSON parameters are made the SDK's way: the list is written with JsonHelper and that text is
//   parsed into the SDK's JSON tree, so a list of records becomes an array of objects keyed by
//   the records' field names.
// - Track() sends only when the SDK component exists; before that the event is dropped without
//   a word. A builder can be tracked again; nothing is cleared.

#include <string>
#include <string_view>

#include "sdk/json/JsonHelper.h"
#include "sdk/json/ObjectDictionary.h"

namespace VanteloSDK::Base::Implementations::Tracking {

class BaseTracking {
public:
    virtual ~BaseTracking() = default;

    std::string eventName;
    Json::ObjectDictionary parameters;

    // Sends the event through the SDK core, when the SDK component exists.
    void Track() const;
    // True once a duplicate key was refused; such an event is never sent.
    bool spoiled() const { return _spoiled; }

protected:
    explicit BaseTracking(std::string name) : eventName(std::move(name)) {}
    void Put(std::string_view key, Json::ObjectValue value);
    // Parses the writer's text into a JSON value under key; text that does not parse is logged
    // and leaves the key out.
    void PutJsonText(std::string_view key, const std::string& jsonText);

private:
    bool _spoiled = false;
};

// The adding operations every builder has; each returns the concrete builder so calls chain.
template <typename Self>
class TrackingBuilder : public BaseTracking {
public:
    Self& AddCustomParameter(std::string_view key, Json::ObjectValue value) { return With(key, std::move(value)); }
    // Text keeps its text: a literal must not turn into the bool alternative.
    Self& AddCustomParameter(std::string_view key, const char* value) {
        return With(key, value ? Json::ObjectValue(std::string(value)) : Json::ObjectValue(nullptr));
    }
    Self& AddTransactionId(const std::string& transactionId) { return With("transactionId", transactionId); }

protected:
    using BaseTracking::BaseTracking;
    Self& With(std::string_view key, Json::ObjectValue value) {
        Put(key, std::move(value));
        return static_cast<Self&>(*this);
    }
    template <typename List>
    Self& WithJson(std::string_view key, const List& list) {
        PutJsonText(key, Json::JsonHelper::getJSONFromObject(list));
        return static_cast<Self&>(*this);
    }
};

}  // namespace VanteloSDK::Base::Implementations::Tracking
