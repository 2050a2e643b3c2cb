#pragma once
// Whether the native side can serve translations. Re-translating the text components arrives with
// the localization work.

namespace VanteloSDK::Helpers::Localization {

class LocalizationHelper {
public:
    static inline bool isLocalizationAvailable = false;
    // Translates every active auto-translate text component again.
    static void TranslateAllAutoTranslateComponents() {}
};

}  // namespace VanteloSDK::Helpers::Localization
