// Random text through the SDK's JSON tree: parse, query, print, copy, bake and sort, and the record
// reader the callbacks use. Any crash, sanitizer report or runaway recursion is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "sdk/json/JSONObject.h"
#include "sdk/json/JsonHelper.h"
#include "sdk/json/VanteloErrorMessage.h"

using VanteloSDK::Json::JSONObject;
using VanteloSDK::Json::JsonHelper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Each parse mode: unlimited, a small caller's limit, baked excess levels, strict.
    const JSONObject plain(text);
    const JSONObject limited(text, 3, false, false);
    const JSONObject baked(text, 2, true, false);
    const JSONObject strict(text, -2, false, true);
    for (const JSONObject* node : {&plain, &limited, &baked, &strict}) {
        const std::string compact = node->Print();
        const std::string pretty = node->Print(true);
        (void)node->ToDictionary();
        (void)node->Count();
        // What the tree prints, it can read again.
        const JSONObject again(compact);
        (void)again.Print();
        if (!node->list.empty()) {
            (void)(*node)[0];
            if (!node->keys.empty()) (void)node->GetField(node->keys.front());
        }
    }

    auto copy = plain.Copy();
    copy->Merge(limited);
    copy->AddField("added", std::string_view(text.substr(0, 16)));
    copy->SetField("number", 1.5f);
    copy->RemoveField("added");
    copy->Bake();
    (void)copy->Print();

    (void)JsonHelper::SortJSONAlphabetically(text);
    (void)JsonHelper::getObjectFromJson<VanteloSDK::Base::SDK::VanteloErrorMessage>(text);
    return 0;
}
