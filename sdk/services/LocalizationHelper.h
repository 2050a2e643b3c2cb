/*
 * Keeps the switch that decides whether labels may be translated, declares the pass that refreshes
 * them, and names locale strings as constants. Each LocalizationAutoTranslate reads the flag first
 * and leaves its label alone while it is false, so the flag must be set before the pass runs, or
 * the pass changes nothing. The flag is static and inline, so the whole program shares one copy.
 * The pass is defined in LocalizationAutoTranslate.cpp, beside the component it drives.
 */
#pragma once
// Whether the native side can serve translations, the re-translation of every auto-translate text
// component when a locale arrives, and the locale codes callers pass to RequestLocalization.

namespace VanteloSDK::Helpers::Localization {

// The members are static, so no object is needed. The flag is a plain bool without a lock, so set
// and read it on one thread. Turning it false does not clear labels: they keep the last text
// written.
class LocalizationHelper {
public:
    // True after "LocalizationAvailable", false again after "LocalizationNotAvailable" or
    // "LocalizationError".
    static inline bool isLocalizationAvailable = false;

    // Translates every active and enabled auto-translate text component of the current world, in
    // the order they are found. Does nothing when no world exists.
    static void TranslateAllAutoTranslateComponents();

    // Locale codes: language, underscore, region.
    class Locales {
    public:
        // Where a name gives a language but no country, the code usually repeats the language in
        // capitals, as here. That second half is then not a country, so treat a code as one whole
        // string.
        static constexpr const char* Afrikaans = "af_AF";
        static constexpr const char* Albanian = "sq_SQ";
        // The plain entry uses AA as its region, while the entries below it put a country there. A
        // comparison for equality with ar_AA therefore does not match ar_EG.
        static constexpr const char* Arabic = "ar_AA";
        static constexpr const char* Arabic_Algeria = "ar_DZ";
        static constexpr const char* Arabic_Bahrain = "ar_BH";
        static constexpr const char* Arabic_Egypt = "ar_EG";
        static constexpr const char* Arabic_Iraq = "ar_IQ";
        static constexpr const char* Arabic_Jordan = "ar_JO";
        static constexpr const char* Arabic_Kuwait = "ar_KW";
        static constexpr const char* Arabic_Lebanon = "ar_LB";
        static constexpr const char* Arabic_Libya = "ar_LY";
        static constexpr const char* Arabic_Morocco = "ar_MA";
        static constexpr const char* Arabic_Oman = "ar_OM";
        static constexpr const char* Arabic_Qatar = "ar_QA";
        static constexpr const char* Arabic_Saudi_Arabia = "ar_SA";
        static constexpr const char* Arabic_Syria = "ar_SY";
        static constexpr const char* Arabic_Tunisia = "ar_TN";
        static constexpr const char* Arabic_UAE = "ar_AE";
        static constexpr const char* Arabic_Yemen = "ar_YE";
        static constexpr const char* Basque = "eu_EU";
        // BE repeats the language here; in nl_BE and fr_BE the same letters mean Belgium.
        static constexpr const char* Belarusian = "be_BE";
        static constexpr const char* Bulgarian = "bg_BG";
        static constexpr const char* Catalan = "ca_CA";
        // The region selects the script: CN goes with simplified characters and TW with
        // traditional ones. The language part zh alone cannot tell them apart.
        static constexpr const char* Chinese_Simplified = "zh_CN";
        static constexpr const char* Chinese_Traditional = "zh_TW";
        static constexpr const char* Croatian = "hr_HR";
        static constexpr const char* Czech = "cs_CS";
        static constexpr const char* Danish = "da_DA";
        static constexpr const char* Dutch_Belgium = "nl_BE";
        static constexpr const char* Dutch = "nl_NL";
        // The entry without a country is a code of its own, distinct from en_GB and en_US. A
        // caller that wants one country's English has to name that entry.
        static constexpr const char* English = "en_EN";
        static constexpr const char* English_Australia = "en_AU";
        static constexpr const char* English_Belize = "en_BZ";
        static constexpr const char* English_Canada = "en_CA";
        static constexpr const char* English_Ireland = "en_IE";
        static constexpr const char* English_Jamaica = "en_JM";
        static constexpr const char* English_New_Zealand = "en_NZ";
        static constexpr const char* English_South_Africa = "en_ZA";
        static constexpr const char* English_Trinidad = "en_TT";
        static constexpr const char* English_United_Kingdom = "en_GB";
        static constexpr const char* English_United_States = "en_US";
        static constexpr const char* Estonian = "et_ET";
        static constexpr const char* Faeroese = "fo_FO";
        static constexpr const char* Farsi = "fa_FA";
        static constexpr const char* Finnish = "fi_FI";
        static constexpr const char* French_Belgium = "fr_BE";
        static constexpr const char* French_Canada = "fr_CA";
        static constexpr const char* French_Luxembourg = "fr_LU";
        // Doubling the language also gives the country code of France, so one entry serves as
        // both. German (de_DE), Italian (it_IT) and Dutch (nl_NL) work the same way.
        static constexpr const char* French = "fr_FR";
        static constexpr const char* French_Switzerland = "fr_CH";
        static constexpr const char* Gaelic_Scotland = "gd_GD";
        static constexpr const char* German_Austria = "de_AT";
        static constexpr const char* German_Liechtenstein = "de_LI";
        static constexpr const char* German_Luxembourg = "de_LU";
        static constexpr const char* German = "de_DE";
        static constexpr const char* German_Switzerland = "de_CH";
        static constexpr const char* Greek = "el_EL";
        static constexpr const char* Hebrew = "he_HE";
        static constexpr const char* Hindi = "hi_HI";
        static constexpr const char* Hungarian = "hu_HU";
        static constexpr const char* Icelandic = "is_IS";
        static constexpr const char* Indonesian = "id_ID";
        static constexpr const char* Irish = "ga_GA";
        static constexpr const char* Italian = "it_IT";
        static constexpr const char* Italian_Switzerland = "it_CH";
        static constexpr const char* Japanese = "ja_JP";
        // Korean departs from the doubling: the plain entry carries the country KR, and the
        // doubled ko_KO belongs to Korean_Johab. Mixing them up still compiles, since both are
        // plain strings.
        static constexpr const char* Korean = "ko_KR";
        static constexpr const char* Korean_Johab = "ko_KO";
        static constexpr const char* Kurdish = "ku_KU";
        static constexpr const char* Latvian = "lv_LV";
        static constexpr const char* Lithuanian = "lt_LT";
        static constexpr const char* Macedonian_FYROM = "mk_MK";
        static constexpr const char* Malayalam = "ml_ML";
        static constexpr const char* Malaysian = "ms_MS";
        static constexpr const char* Maltese = "mt_MT";
        // Norwegian has three entries with different language parts: no, nb and nn. A test for
        // "no" alone misses the other two.
        static constexpr const char* Norwegian = "no_NO";
        // The name holds a non-ASCII letter, so this file must be read as UTF-8 and callers must
        // spell the name with the same character.
        static constexpr const char* Norwegian_Bokmål = "nb_NB";
        static constexpr const char* Norwegian_Nynorsk = "nn_NN";
        static constexpr const char* Polish = "pl_PL";
        // There is no plain Portuguese entry: a caller chooses Brazil or Portugal.
        static constexpr const char* Portuguese_Brazil = "pt_BR";
        static constexpr const char* Portuguese_Portugal = "pt_PT";
        static constexpr const char* Punjabi = "pa_PA";
        static constexpr const char* Rhaeto_Romanic = "rm_RM";
        static constexpr const char* Romanian = "ro_RO";
        // MD is the country, and Russian_Republic_of_Moldova shares it with ru in front, so the
        // region alone does not give the language.
        static constexpr const char* Romanian_Republic_of_Moldova = "ro_MD";
        static constexpr const char* Russian = "ru_RU";
        static constexpr const char* Russian_Republic_of_Moldova = "ru_MD";
        static constexpr const char* Serbian = "sr_SR";
        static constexpr const char* Slovak = "sk_SK";
        static constexpr const char* Slovenian = "sl_SL";
        static constexpr const char* Sorbian = "sb_SB";
        // Spanish has no plain entry either. Spanish_Spain (es_ES) is the doubled form and names
        // Spain as well.
        static constexpr const char* Spanish_Argentina = "es_AR";
        static constexpr const char* Spanish_Bolivia = "es_BO";
        static constexpr const char* Spanish_Chile = "es_CL";
        static constexpr const char* Spanish_Colombia = "es_CO";
        static constexpr const char* Spanish_Costa_Rica = "es_CR";
        static constexpr const char* Spanish_Dominican_Republic = "es_DO";
        static constexpr const char* Spanish_Ecuador = "es_EC";
        static constexpr const char* Spanish_El_Salvador = "es_SV";
        static constexpr const char* Spanish_Guatemala = "es_GT";
        static constexpr const char* Spanish_Honduras = "es_HN";
        static constexpr const char* Spanish_Mexico = "es_MX";
        static constexpr const char* Spanish_Nicaragua = "es_NI";
        static constexpr const char* Spanish_Panama = "es_PA";
        static constexpr const char* Spanish_Paraguay = "es_PY";
        static constexpr const char* Spanish_Peru = "es_PE";
        static constexpr const char* Spanish_Puerto_Rico = "es_PR";
        static constexpr const char* Spanish_Spain = "es_ES";
        static constexpr const char* Spanish_Uruguay = "es_UT";
        static constexpr const char* Spanish_Venezuela = "es_VE";
        // 419 is the UN area number for Latin America and the Caribbean, not a country. It makes
        // this code six characters long, so code that splits a locale must not count on two
        // letters after the underscore.
        static constexpr const char* Spanish_Latin_America = "es_419";
        static constexpr const char* Swedish = "sv_SV";
        static constexpr const char* Swedish_Finland = "sv_FI";
        static constexpr const char* Thai = "th_TH";
        static constexpr const char* Tsonga = "ts_TS";
        static constexpr const char* Tswana = "tn_TN";
        // Passing this to a request does not by itself bring in the dotted capital I:
        // TranslateTextComponent gives ToUpperForLocale the device's locale, not the requested
        // one.
        static constexpr const char* Turkish = "tr_TR";
        static constexpr const char* Ukrainian = "uk_UK";
        static constexpr const char* Urdu = "ur_UR";
        static constexpr const char* Venda = "ve_VE";
        static constexpr const char* Vietnamese = "vi_VI";
        static constexpr const char* Welsh = "cy_CY";
        static constexpr const char* Xhosa = "xh_XH";
        static constexpr const char* Yiddish = "ji_JI";
        static constexpr const char* Zulu = "zu_ZU";
    };
};

}  // namespace VanteloSDK::Helpers::Localization
