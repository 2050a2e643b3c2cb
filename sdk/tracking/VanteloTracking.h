/*
 * Encodes each event's requirements in C++ types: what must be present is a constructor argument,
 * what may be present is an adder. A factory forwards its arguments to the nested class of the
 * same event, whose constructor passes the event name to TrackingBuilder and then stores the
 * mandatory keys through With. Plain values go through With, lists through WithJson, and the
 * wallet and inventory lists through WithList. VanteloTracking holds no state beyond a constant
 * key, so what has been gathered for an event lives in its builder until Track() is called.
 */
#pragma once
// VanteloTracking: the SDK's analytics vocabulary. One factory per event kind returns a builder
// (VanteloTracking::Base<Factory>) that already holds the event's name and mandatory parameters;
// the builder's Add... operations add the optional ones and chain; Track() sends it.
//
//   VanteloTracking::LevelStart("Island").AddLevelId("3").AddCustomParameter("userLevel", "2").Track();
//
// Design decisions
// - Builders are small values; each adds its keys in the listed order, so the event's JSON lists
//   them in that order too.
// - Kinds on the wire: text is std::string, int is int, long is int64_t, float is float, JSON
//   lists go through the SDK's JSON writer (see BaseTracking.h), a nested object is a dictionary.
// - Adders shared by several events (the level results, the match outcomes) live in one mixin
//   each, so their keys are spelled once.

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/tracking/BaseTracking.h"
#include "sdk/tracking/TrackingRecords.h"

namespace VanteloSDK::Base::Implementations::Tracking {

// The adders of a finished or failed level.
template <typename Self>
class LevelResultBuilder : public TrackingBuilder<Self> {
public:
    // Self is the concrete event class, so a chain keeps that type after passing through these
    // shared adders. The base class depends on Self, which is why the calls are written with
    // this->: a bare With would not be found when the template is parsed.
    Self& AddLevelId(const std::string& levelId) { return this->With("levelId", levelId); }
    Self& AddDifficulty(const std::string& difficulty) { return this->With("difficulty", difficulty); }
    // A float holds whole numbers exactly only up to 16,777,216. A score of 16,777,217 would be
    // stored as 16,777,216, so very large scores lose their last digits.
    Self& AddScore(float score) { return this->With("score", score); }
    Self& AddStars(int stars) { return this->With("stars", stars); }
    Self& AddSpeed(int speed) { return this->With("speed", speed); }
    Self& AddMoves(int moves) { return this->With("moves", moves); }
    Self& AddTurns(int turns) { return this->With("turns", turns); }
    Self& AddCustomCreated(bool customCreated) { return this->With("customCreated", customCreated); }
    Self& AddCreatorId(const std::string& creatorId) { return this->With("creatorId", creatorId); }
    // The elements are records, so the list goes through the JSON writer instead of With. Its JSON
    // keys are the field names of LevelCompleteObjectUsed; renaming a field there renames the key
    // in both the completed and the failed event.
    Self& AddObjectUsed(const std::vector<LevelCompleteObjectUsed>& objectUsed) {
        return this->WithJson("objectUsed", objectUsed);
    }
    Self& AddAchievement(const std::string& achievement) { return this->With("achievement", achievement); }
    Self& AddAvgCombos(float avgCombos) { return this->With("avgCombos", avgCombos); }
    Self& AddMovesLeft(int movesLeft) { return this->With("movesLeft", movesLeft); }
    // The rating is text here, while levelDownload and levelRate store "rating" as a float.
    // AddRating("4.5") on a completed level and AddRating(4.5f) on a download therefore give
    // values of different kinds under the same key.
    Self& AddRating(const std::string& rating) { return this->With("rating", rating); }
    Self& AddTimeLeft(int timeLeft) { return this->With("timeLeft", timeLeft); }
    Self& AddIteration(int iteration) { return this->With("iteration", iteration); }

protected:
    // The unnamed parameter only selects this overload, which stores an explicit JSON null as the
    // level. For a nullptr argument the exact match wins over the conversion to std::string, and a
    // std::string must not be built from a null pointer.
    LevelResultBuilder(const char* name, std::nullptr_t) : TrackingBuilder<Self>(name) {
        this->With("level", Json::ObjectValue(nullptr));
    }
    // Runs before the derived class can add anything, so "level" comes ahead of the optional keys.
    // An empty name stays empty text and is not turned into null.
    LevelResultBuilder(const char* name, const std::string& level) : TrackingBuilder<Self>(name) {
        this->With("level", level);
    }
};

// The adders of a match's outcome.
template <typename Self>
class MatchOutcomeBuilder : public TrackingBuilder<Self> {
public:
    // A key changed in this group changes for gameResult, matchComplete, matchLost and matchTie
    // together. The matchWon event does not derive from this class and spells the same four keys
    // itself, so it has to be edited separately.
    Self& AddMatchId(const std::string& matchId) { return this->With("matchId", matchId); }
    Self& AddItemId(const std::string& itemId) { return this->With("itemId", itemId); }
    Self& AddItemType(const std::string& itemType) { return this->With("itemType", itemType); }
    Self& AddLabel(const std::string& label) { return this->With("label", label); }

protected:
    using TrackingBuilder<Self>::TrackingBuilder;
};

// An event of a local notification.
template <typename Self>
class NotificationBuilder : public TrackingBuilder<Self> {
protected:
    // Stores only the id. The "type" key is left to AddLocalType, which each derived constructor
    // has to call for itself.
    NotificationBuilder(const char* name, const std::string& uniqueNotificationId) : TrackingBuilder<Self>(name) {
        this->With("uniqueNotificationId", uniqueNotificationId);
    }
    // Being separate from the constructor, this step lets a derived event place its own keys
    // between the id and the type, as notificationOpened does. A derived class that omits the call
    // produces an event without "type". The literal is wrapped in std::string so that it is stored
    // as the text kind.
    void AddLocalType() { this->With("type", std::string("local")); }
};

// Everything inside is static or a nested type, so no instance is needed. A new event needs its
// builder class written above its factory, because the factory's return type must already be
// declared at that point.
class VanteloTracking {
public:
    // The key of the active scene's name in "performanceStats".
    static constexpr const char* ActiveSceneKey = "currentEngineScene";

    // ---- [SECTION] custom ----------------------------------------------------------------------
    class BaseCustomEvent : public TrackingBuilder<BaseCustomEvent> {
    public:
        // This is the only builder here whose event name comes from the caller, and it is passed
        // on without a check. CustomEvent("levelStart") would share its name with the built-in
        // event but lack the mandatory "level".
        explicit BaseCustomEvent(const std::string& eventName) : TrackingBuilder(eventName) {}
    };
    static BaseCustomEvent CustomEvent(const std::string& eventName) { return BaseCustomEvent(eventName); }

    // ---- [SECTION] items and decks -------------------------------------------------------------
    class BaseDeckUpdated : public TrackingBuilder<BaseDeckUpdated> {
    public:
        // Both arguments are text and the compiler accepts them in either order, so remember that
        // the content comes first and the id second. ItemUpdated uses the same order.
        BaseDeckUpdated(const std::string& content, const std::string& itemId) : TrackingBuilder("deckUpdated") {
            With("content", content);
            With("itemId", itemId);
        }
        BaseDeckUpdated& AddItemType(const std::string& itemType) { return With("itemType", itemType); }
        BaseDeckUpdated& AddLabel(const std::string& label) { return With("label", label); }
    };
    static BaseDeckUpdated DeckUpdated(const std::string& content, const std::string& itemId) {
        return BaseDeckUpdated(content, itemId);
    }

    class BaseEquip : public TrackingBuilder<BaseEquip> {
    public:
        explicit BaseEquip(const std::string& equippedItem) : TrackingBuilder("equip") {
            With("equippedItem", equippedItem);
        }
        // The two adders are independent and can be combined for an item that changes its holder.
        // Equip("sword").AddEquippedTo("hero2").AddUnequippedFrom("hero1") stores the item, its
        // new place and its former one.
        BaseEquip& AddEquippedTo(const std::string& equippedTo) { return With("equippedTo", equippedTo); }
        BaseEquip& AddUnequippedFrom(const std::string& unequippedFrom) {
            return With("unequippedFrom", unequippedFrom);
        }
    };
    static BaseEquip Equip(const std::string& equippedItem) { return BaseEquip(equippedItem); }

    class BaseItemCrafted : public TrackingBuilder<BaseItemCrafted> {
    public:
        // Has the same parameters as itemCreated below; the event name alone tells the two apart,
        // so choosing the wrong factory still compiles and gives a plausible event.
        explicit BaseItemCrafted(const std::string& itemId) : TrackingBuilder("itemCrafted") { With("itemId", itemId); }
        BaseItemCrafted& AddItemType(const std::string& itemType) { return With("itemType", itemType); }
    };
    static BaseItemCrafted ItemCrafted(const std::string& itemId) { return BaseItemCrafted(itemId); }

    class BaseItemCreated : public TrackingBuilder<BaseItemCreated> {
    public:
        explicit BaseItemCreated(const std::string& itemId) : TrackingBuilder("itemCreated") { With("itemId", itemId); }
        BaseItemCreated& AddItemType(const std::string& itemType) { return With("itemType", itemType); }
    };
    static BaseItemCreated ItemCreated(const std::string& itemId) { return BaseItemCreated(itemId); }

    class BaseItemUpdated : public TrackingBuilder<BaseItemUpdated> {
    public:
        // Matches deckUpdated in its mandatory keys and their order, but offers no label adder.
        BaseItemUpdated(const std::string& content, const std::string& itemId) : TrackingBuilder("itemUpdated") {
            With("content", content);
            With("itemId", itemId);
        }
        BaseItemUpdated& AddItemType(const std::string& itemType) { return With("itemType", itemType); }
    };
    static BaseItemUpdated ItemUpdated(const std::string& content, const std::string& itemId) {
        return BaseItemUpdated(content, itemId);
    }

    class BaseUpgrade : public TrackingBuilder<BaseUpgrade> {
    public:
        // The level is text, so a numeric level has to be converted by the caller:
        // Upgrade("tower", "3") stores the text "3". The id comes first here, whereas LevelUp
        // takes the level first.
        BaseUpgrade(const std::string& upgradeId, const std::string& level) : TrackingBuilder("upgrade") {
            With("upgradeId", upgradeId);
            With("level", level);
        }
        BaseUpgrade& AddReason(const std::string& reason) { return With("reason", reason); }
        BaseUpgrade& AddIteration(int iteration) { return With("iteration", iteration); }
        BaseUpgrade& AddAchievement(const std::string& achievement) { return With("achievement", achievement); }
        // The argument is the value of a parameter that is literally called "key"; it does not
        // name a parameter. AddKey("gold") stores "gold" under "key". For a name of your own, use
        // AddCustomParameter.
        BaseUpgrade& AddKey(const std::string& key) { return With("key", key); }
    };
    static BaseUpgrade Upgrade(const std::string& upgradeId, const std::string& level) {
        return BaseUpgrade(upgradeId, level);
    }

    // The player's wallet and inventory, for tracking only (the player data is not changed).
    class BaseWalletInventoryEvent : public TrackingBuilder<BaseWalletInventoryEvent> {
    public:
        // The "trackingOnly" flag is stored unconditionally and takes no argument. It carries the
        // tracking-only rule into an event whose name alone reads like a change to the player
        // data, so keep it even though its value does not vary.
        BaseWalletInventoryEvent(const std::string& reason, const std::string& location)
            : TrackingBuilder("updatePlayerData") {
            With("reason", reason);
            With("location", location);
            With("trackingOnly", true);
        }
        // The records are written to JSON text, which WithList parses and nests. One currency with
        // name "gold", balance 120, delta -30 and type 1 gives "wallet": {"currencies": [{"name":
        // "gold", "currentBalance": 120, "delta": -30, "type": 1}], "offset": 0}.
        BaseWalletInventoryEvent& AddWallet(const std::vector<TrackingCurrency>& currencies) {
            return WithList("wallet", "currencies", Json::JsonHelper::getJSONFromObject(currencies));
        }
        // Takes the same path as AddWallet, with the list stored under "items". The two are
        // handled separately, so a list that cannot be read in one does not affect the other. An
        // item whose unique id fields were not set carries them as empty text.
        BaseWalletInventoryEvent& AddInventory(const std::vector<TrackingItem>& items) {
            return WithList("inventory", "items", Json::JsonHelper::getJSONFromObject(items));
        }
        BaseWalletInventoryEvent& AddReasonDetails(const std::string& reasonDetails) {
            return With("reasonDetails", reasonDetails);
        }

    private:
        // Takes the outer key, the key of the list inside it and the list as JSON text. It returns
        // this builder on success and on failure alike, so a chain carries on after a list that
        // could not be read; the error log is then the only sign that the key is absent.
        BaseWalletInventoryEvent& WithList(const char* key, const char* listKey, const std::string& listJson);
    };
    static BaseWalletInventoryEvent WalletInventoryEvent(const std::string& reason, const std::string& location) {
        return BaseWalletInventoryEvent(reason, location);
    }

    // ---- [SECTION] dialogue and story ----------------------------------------------------------
    class BaseDialogueChosen : public TrackingBuilder<BaseDialogueChosen> {
    public:
        // Five bools follow one another, so the compiler cannot notice two that are swapped.
        // DialogueChosen("Mira", "leave", "exit", false, true, false, false, true) stores
        // isPremiumChoice and isTimed as true and the other three as false. Keep the factory's
        // parameter order identical to this one, because it forwards by position.
        BaseDialogueChosen(const std::string& name, const std::string& choice, const std::string& choiceType,
                           bool hasToken, bool isPremiumChoice, bool isQuiz, bool isForced, bool isTimed)
            : TrackingBuilder("dialogueChosen") {
            With("name", name);
            With("choice", choice);
            With("choiceType", choiceType);
            With("hasToken", hasToken);
            With("isPremiumChoice", isPremiumChoice);
            With("isQuiz", isQuiz);
            With("isForced", isForced);
            With("isTimed", isTimed);
        }
        BaseDialogueChosen& AddTime(int time) { return With("time", time); }
        BaseDialogueChosen& AddIteration(int iteration) { return With("iteration", iteration); }
        // Expects a list even for a single reason, as in AddIterationReason({"retry"}). The adders
        // named AddReason on other events take plain text instead.
        BaseDialogueChosen& AddIterationReason(const std::vector<std::string>& iterationReason) {
            return WithJson("iterationReason", iterationReason);
        }
    };
    static BaseDialogueChosen DialogueChosen(const std::string& name, const std::string& choice,
                                             const std::string& choiceType, bool hasToken, bool isPremiumChoice,
                                             bool isQuiz, bool isForced, bool isTimed) {
        return BaseDialogueChosen(name, choice, choiceType, hasToken, isPremiumChoice, isQuiz, isForced, isTimed);
    }

    class BaseObjectStateChanged : public TrackingBuilder<BaseObjectStateChanged> {
    public:
        // Three text arguments in a fixed order: the object, its status, then the reason. Swapped
        // arguments compile and end up under the wrong keys.
        BaseObjectStateChanged(const std::string& changedObject, const std::string& status, const std::string& reason)
            : TrackingBuilder("objectStateChanged") {
            With("changedObject", changedObject);
            With("status", status);
            With("reason", reason);
        }
        // This adder and the five after it take plain text, including those whose names suggest
        // several values, such as AddAllChoiceResults. The caller has to join multiple values into
        // one string, as no JSON list is built here.
        BaseObjectStateChanged& AddChangedProperties(const std::string& v) { return With("changedProperties", v); }
        BaseObjectStateChanged& AddOptionConditions(const std::string& v) { return With("optionConditions", v); }
        BaseObjectStateChanged& AddSituation(const std::string& v) { return With("situation", v); }
        BaseObjectStateChanged& AddAllChoiceResults(const std::string& v) { return With("allChoiceResults", v); }
        BaseObjectStateChanged& AddAllSelectedChoices(const std::string& v) { return With("allSelectedChoices", v); }
        BaseObjectStateChanged& AddInvolvedParties(const std::string& v) { return With("involvedParties", v); }
    };
    static BaseObjectStateChanged ObjectStateChanged(const std::string& changedObject, const std::string& status,
                                                     const std::string& reason) {
        return BaseObjectStateChanged(changedObject, status, reason);
    }

    class BasePawnMoved : public TrackingBuilder<BasePawnMoved> {
    public:
        explicit BasePawnMoved(const std::string& name) : TrackingBuilder("pawnMoved") { With("name", name); }
        BasePawnMoved& AddReason(const std::string& reason) { return With("reason", reason); }
        // Text here, unlike the int "delta" inside wallet and inventory records. A movement of -3
        // is passed as AddDelta("-3"), and the energy is handed over the same way.
        BasePawnMoved& AddDelta(const std::string& delta) { return With("delta", delta); }
        BasePawnMoved& AddEnergy(const std::string& energy) { return With("energy", energy); }
        BasePawnMoved& AddKind(const std::string& kind) { return With("kind", kind); }
        BasePawnMoved& AddLocation(const std::string& location) { return With("location", location); }
        BasePawnMoved& AddRarity(const std::string& rarity) { return With("rarity", rarity); }
        BasePawnMoved& AddLabel(const std::string& label) { return With("label", label); }
    };
    static BasePawnMoved PawnMoved(const std::string& name) { return BasePawnMoved(name); }

    class BaseTimedAction : public TrackingBuilder<BaseTimedAction> {
    public:
        explicit BaseTimedAction(const std::string& timedAction) : TrackingBuilder("timedAction") {
            With("timedAction", timedAction);
        }
        BaseTimedAction& AddLabel(const std::string& label) { return With("label", label); }
        BaseTimedAction& AddTimedObject(const std::string& timedObject) { return With("timedObject", timedObject); }
        // The number is stored as given, with no unit attached or converted, so all callers have
        // to agree on one unit for the values to be comparable.
        BaseTimedAction& AddTimeToFinish(int timeToFinish) { return With("timeToFinish", timeToFinish); }
        BaseTimedAction& AddEffectMultiplier(float effectMultiplier) {
            return With("effectMultiplier", effectMultiplier);
        }
    };
    static BaseTimedAction TimedAction(const std::string& timedAction) { return BaseTimedAction(timedAction); }

    // ---- [SECTION] errors ----------------------------------------------------------------------
    class BaseError : public TrackingBuilder<BaseError> {
    public:
        BaseError(const std::string& type, const std::string& action) : TrackingBuilder("error") {
            With("type", type);
            With("action", action);
        }
        // Keeping the code as text preserves letters and leading zeros: "E42" and "0404" are
        // stored unchanged, where an int would reject the first and shorten the second.
        BaseError& AddErrorCode(const std::string& code) { return With("code", code); }
        BaseError& AddMessage(const std::string& message) { return With("message", message); }
        BaseError& AddStackTrace(const std::string& stackTrace) { return With("stackTrace", stackTrace); }
    };
    static BaseError Error(const std::string& type, const std::string& action) { return BaseError(type, action); }

    class BaseErrorShown : public TrackingBuilder<BaseErrorShown> {
    public:
        // Independent of the "error" event above: building one does not produce the other. Code
        // that wants to record both the failure and its display has to build and track both.
        explicit BaseErrorShown(const std::string& reason) : TrackingBuilder("errorShown") { With("reason", reason); }
    };
    static BaseErrorShown ErrorShown(const std::string& reason) { return BaseErrorShown(reason); }

    class BaseTimeoutDetected : public TrackingBuilder<BaseTimeoutDetected> {
    public:
        // Uses the same two keys as timeElapLoad, spelled separately in each class, so a renamed
        // key has to be changed in both places.
        BaseTimeoutDetected(int timeElap, const std::string& pointInGame) : TrackingBuilder("timeoutDetected") {
            With("timeElap", timeElap);
            With("pointInGame", pointInGame);
        }
    };
    static BaseTimeoutDetected TimeoutDetected(int timeElap, const std::string& pointInGame) {
        return BaseTimeoutDetected(timeElap, pointInGame);
    }

    // ---- [SECTION] social ----------------------------------------------------------------------
    class BaseFriendAdded : public TrackingBuilder<BaseFriendAdded> {
    public:
        // The parameter is called friendName because friend is a C++ keyword. The key in the event
        // is still "friend".
        explicit BaseFriendAdded(const std::string& friendName) : TrackingBuilder("friendAdded") {
            With("friend", friendName);
        }
        // The platform is optional for an added friend, while invite, register, sendGift and share
        // demand it in their constructors.
        BaseFriendAdded& AddPlatform(const std::string& platform) { return With("platform", platform); }
    };
    static BaseFriendAdded FriendAdded(const std::string& friendName) { return BaseFriendAdded(friendName); }

    class BaseInvite : public TrackingBuilder<BaseInvite> {
    public:
        explicit BaseInvite(const std::string& platform) : TrackingBuilder("invite") { With("platform", platform); }
        BaseInvite& AddLocation(const std::string& location) { return With("location", location); }
    };
    static BaseInvite Invite(const std::string& platform) { return BaseInvite(platform); }

    class BaseRegister : public TrackingBuilder<BaseRegister> {
    public:
        explicit BaseRegister(const std::string& platform) : TrackingBuilder("register") { With("platform", platform); }
    };
    static BaseRegister Register(const std::string& platform) { return BaseRegister(platform); }

    class BaseSendGift : public TrackingBuilder<BaseSendGift> {
    public:
        explicit BaseSendGift(const std::string& platform) : TrackingBuilder("sendGift") { With("platform", platform); }
        BaseSendGift& AddLocation(const std::string& location) { return With("location", location); }
    };
    static BaseSendGift SendGift(const std::string& platform) { return BaseSendGift(platform); }

    class BaseShare : public TrackingBuilder<BaseShare> {
    public:
        explicit BaseShare(const std::string& platform) : TrackingBuilder("share") { With("platform", platform); }
        BaseShare& AddReason(const std::string& reason) { return With("reason", reason); }
        BaseShare& AddLocation(const std::string& location) { return With("location", location); }
    };
    static BaseShare Share(const std::string& platform) { return BaseShare(platform); }

    class BasePlayerLeagueChanged : public TrackingBuilder<BasePlayerLeagueChanged> {
    public:
        // Has no parameters of its own. Details such as the old and new league have to be attached
        // by the caller through AddCustomParameter.
        BasePlayerLeagueChanged() : TrackingBuilder("playerLeagueChanged") {}
    };
    static BasePlayerLeagueChanged PlayerLeagueChanged() { return BasePlayerLeagueChanged(); }

    // ---- [SECTION] levels ----------------------------------------------------------------------
    class BaseLevelAppeared : public TrackingBuilder<BaseLevelAppeared> {
    public:
        // This event, levelStart and levelDiscarded derive directly from TrackingBuilder and not
        // from LevelResultBuilder. A result adder such as AddScore therefore does not compile on
        // them, which keeps results out of events that describe no finished level.
        explicit BaseLevelAppeared(const std::string& level) : TrackingBuilder("levelAppeared") { With("level", level); }
        BaseLevelAppeared& AddDifficulty(const std::string& difficulty) { return With("difficulty", difficulty); }
    };
    static BaseLevelAppeared LevelAppeared(const std::string& level) { return BaseLevelAppeared(level); }

    class BaseLevelComplete : public LevelResultBuilder<BaseLevelComplete> {
    public:
        // Adds nothing to the shared result adders except the event name. An adder meant for
        // completed levels alone belongs in this class, because one placed in LevelResultBuilder
        // would appear on failed levels too.
        explicit BaseLevelComplete(const std::string& level) : LevelResultBuilder("levelComplete", level) {}
    };
    static BaseLevelComplete LevelComplete(const std::string& level) { return BaseLevelComplete(level); }

    class BaseLevelFailed : public LevelResultBuilder<BaseLevelFailed> {
    public:
        explicit BaseLevelFailed(const std::string& level) : LevelResultBuilder("levelFailed", level) {}
        // A failed level whose name is not known: "level" is null.
        explicit BaseLevelFailed(std::nullptr_t) : LevelResultBuilder("levelFailed", nullptr) {}
    };
    // Covers the case with a known level name. For a failure without one, construct the builder
    // directly, as in BaseLevelFailed(nullptr).AddScore(10).Track().
    static BaseLevelFailed LevelFailed(const std::string& level) { return BaseLevelFailed(level); }

    class BaseLevelCreate : public TrackingBuilder<BaseLevelCreate> {
    public:
        // All three values are mandatory text in the order id, name, creator: LevelCreate("17",
        // "Island", "p9") stores levelId "17", level "Island" and creatorId "p9". On levelStart
        // and the level results the id and the creator are optional adders instead.
        BaseLevelCreate(const std::string& levelId, const std::string& level, const std::string& creatorId)
            : TrackingBuilder("levelCreate") {
            With("levelId", levelId);
            With("level", level);
            With("creatorId", creatorId);
        }
    };
    static BaseLevelCreate LevelCreate(const std::string& levelId, const std::string& level,
                                       const std::string& creatorId) {
        return BaseLevelCreate(levelId, level, creatorId);
    }

    class BaseLevelDiscarded : public TrackingBuilder<BaseLevelDiscarded> {
    public:
        explicit BaseLevelDiscarded(const std::string& level) : TrackingBuilder("levelDiscarded") {
            With("level", level);
        }
        BaseLevelDiscarded& AddDifficulty(const std::string& difficulty) { return With("difficulty", difficulty); }
    };
    static BaseLevelDiscarded LevelDiscarded(const std::string& level) { return BaseLevelDiscarded(level); }

    class BaseLevelDownload : public TrackingBuilder<BaseLevelDownload> {
    public:
        // Identifies the level by its id and creator only; there is no "level" key with a name.
        // The same holds for levelRate.
        BaseLevelDownload(const std::string& levelId, const std::string& creatorId) : TrackingBuilder("levelDownload") {
            With("levelId", levelId);
            With("creatorId", creatorId);
        }
        BaseLevelDownload& AddRating(float rating) { return With("rating", rating); }
    };
    static BaseLevelDownload LevelDownload(const std::string& levelId, const std::string& creatorId) {
        return BaseLevelDownload(levelId, creatorId);
    }

    class BaseLevelRate : public TrackingBuilder<BaseLevelRate> {
    public:
        BaseLevelRate(const std::string& levelId, const std::string& creatorId) : TrackingBuilder("levelRate") {
            With("levelId", levelId);
            With("creatorId", creatorId);
        }
        // The rating itself is optional as far as the types go, so LevelRate(id, creator).Track()
        // compiles and sends an event without one. A caller that reports a rating has to chain
        // this adder.
        BaseLevelRate& AddRating(float rating) { return With("rating", rating); }
    };
    static BaseLevelRate LevelRate(const std::string& levelId, const std::string& creatorId) {
        return BaseLevelRate(levelId, creatorId);
    }

    class BaseLevelStart : public TrackingBuilder<BaseLevelStart> {
    public:
        explicit BaseLevelStart(const std::string& level) : TrackingBuilder("levelStart") { With("level", level); }
        // The keys from here to "creatorId", and later "achievement" and "iteration", repeat
        // spellings in LevelResultBuilder. Keep the two in step, so that
        // LevelStart("Island").AddLevelId("3") and LevelComplete("Island").AddLevelId("3") can
        // still be matched by "levelId".
        BaseLevelStart& AddLevelId(const std::string& levelId) { return With("levelId", levelId); }
        BaseLevelStart& AddDifficulty(const std::string& difficulty) { return With("difficulty", difficulty); }
        BaseLevelStart& AddCustomCreated(bool customCreated) { return With("customCreated", customCreated); }
        BaseLevelStart& AddCreatorId(const std::string& creatorId) { return With("creatorId", creatorId); }
        // Takes all boosters at once, despite the singular name; there is no adder for a single
        // one. One booster is passed as AddActiveBooster({"bomb"}).
        BaseLevelStart& AddActiveBooster(const std::vector<std::string>& activeBooster) {
            return WithJson("activeBooster", activeBooster);
        }
        BaseLevelStart& AddAchievement(const std::string& achievement) { return With("achievement", achievement); }
        BaseLevelStart& AddIteration(int iteration) { return With("iteration", iteration); }
    };
    // The builder is returned by value, and each adder returns a reference to that same builder. A
    // chain on the temporary is valid until the end of the statement; to add keys in several
    // steps, store the factory's result in a named variable first. A reference bound to
    // LevelStart("Island").AddLevelId("3") would dangle after its statement.
    static BaseLevelStart LevelStart(const std::string& level) { return BaseLevelStart(level); }

    class BaseLevelTimeOut : public TrackingBuilder<BaseLevelTimeOut> {
    public:
        // Does not say which level ran out of time. If that matters, the caller supplies it, for
        // example with AddCustomParameter("level", "Island").
        BaseLevelTimeOut() : TrackingBuilder("levelTimeOut") {}
    };
    static BaseLevelTimeOut LevelTimeOut() { return BaseLevelTimeOut(); }

    class BaseLevelUp : public TrackingBuilder<BaseLevelUp> {
    public:
        // The level comes first and the object second, the reverse of Upgrade, which takes its id
        // first. LevelUp("5", "knight") stores level "5" and objectId "knight"; the swapped call
        // also compiles.
        BaseLevelUp(const std::string& level, const std::string& objectId) : TrackingBuilder("levelUp") {
            With("level", level);
            With("objectId", objectId);
        }
        BaseLevelUp& AddSkillId(const std::string& skillId) { return With("skillId", skillId); }
        BaseLevelUp& AddSourceId(const std::string& sourceId) { return With("sourceId", sourceId); }
        BaseLevelUp& AddSourceUniqueId(const std::string& v) { return With("sourceUniqueId", v); }
        // Adding the unique id does not add its type. Where the kind of id matters, chain
        // AddObjectUniqueIdType as well; the source's unique id has no matching type adder.
        BaseLevelUp& AddObjectUniqueId(const std::string& v) { return With("objectUniqueId", v); }
        BaseLevelUp& AddObjectUniqueIdType(const std::string& v) { return With("objectUniqueIdType", v); }
    };
    static BaseLevelUp LevelUp(const std::string& level, const std::string& objectId) {
        return BaseLevelUp(level, objectId);
    }

    class BaseMilestoneAchieved : public TrackingBuilder<BaseMilestoneAchieved> {
    public:
        explicit BaseMilestoneAchieved(const std::string& name) : TrackingBuilder("milestoneAchieved") {
            With("name", name);
        }
        // The stored key is "description", shorter than the adder's name suggests. Anyone looking
        // for "milestoneDescription" in the event will not find it.
        BaseMilestoneAchieved& AddMilestoneDescription(const std::string& description) {
            return With("description", description);
        }
        BaseMilestoneAchieved& AddScore(float score) { return With("score", score); }
        BaseMilestoneAchieved& AddLocation(const std::string& location) { return With("location", location); }
        BaseMilestoneAchieved& AddIteration(int iteration) { return With("iteration", iteration); }
    };
    static BaseMilestoneAchieved MilestoneAchieved(const std::string& name) { return BaseMilestoneAchieved(name); }

    class BasePlayerDies : public TrackingBuilder<BasePlayerDies> {
    public:
        explicit BasePlayerDies(const std::string& level) : TrackingBuilder("playerDies") { With("level", level); }
    };
    static BasePlayerDies PlayerDies(const std::string& level) { return BasePlayerDies(level); }

    class BaseTimeElapLoad : public TrackingBuilder<BaseTimeElapLoad> {
    public:
        // The time comes first and the point in the game second. The point where the measurement
        // began is optional and is added with AddStartPoint; the time is stored as given, and
        // nothing here computes it from the two points.
        BaseTimeElapLoad(int timeElap, const std::string& pointInGame) : TrackingBuilder("timeElapLoad") {
            With("timeElap", timeElap);
            With("pointInGame", pointInGame);
        }
        BaseTimeElapLoad& AddStartPoint(const std::string& startPoint) { return With("startPoint", startPoint); }
    };
    static BaseTimeElapLoad TimeElapLoad(int timeElap, const std::string& pointInGame) {
        return BaseTimeElapLoad(timeElap, pointInGame);
    }

    class BaseTutorialComplete : public TrackingBuilder<BaseTutorialComplete> {
    public:
        // Carries no step or tutorial name. Completion and skipping are told apart by the event
        // name alone, so a game with several tutorials has to add its own parameter to distinguish
        // them.
        BaseTutorialComplete() : TrackingBuilder("tutorialComplete") {}
    };
    static BaseTutorialComplete TutorialComplete() { return BaseTutorialComplete(); }

    class BaseTutorialSkipped : public TrackingBuilder<BaseTutorialSkipped> {
    public:
        BaseTutorialSkipped() : TrackingBuilder("tutorialSkipped") {}
    };
    static BaseTutorialSkipped TutorialSkipped() { return BaseTutorialSkipped(); }

    // ---- [SECTION] matches and modes -----------------------------------------------------------
    class BaseEndlessModeEnd : public TrackingBuilder<BaseEndlessModeEnd> {
    public:
        // The distance is an int, so a fractional value loses its fraction on the way in:
        // EndlessModeEnd(12.9) stores 12. Round before the call if the nearest whole number is
        // wanted.
        explicit BaseEndlessModeEnd(int distance) : TrackingBuilder("endlessModeEnd") { With("distance", distance); }
    };
    static BaseEndlessModeEnd EndlessModeEnd(int distance) { return BaseEndlessModeEnd(distance); }

    class BaseEndlessModeStart : public TrackingBuilder<BaseEndlessModeStart> {
    public:
        BaseEndlessModeStart() : TrackingBuilder("endlessModeStart") {}
    };
    static BaseEndlessModeStart EndlessModeStart() { return BaseEndlessModeStart(); }

    class BaseGameObjectInteraction : public TrackingBuilder<BaseGameObjectInteraction> {
    public:
        // Names neither the object nor the kind of interaction; without custom parameters, two
        // such events cannot be told apart by their contents.
        BaseGameObjectInteraction() : TrackingBuilder("gameObjectInteraction") {}
    };
    static BaseGameObjectInteraction GameObjectInteraction() { return BaseGameObjectInteraction(); }

    class BaseGameResult : public MatchOutcomeBuilder<BaseGameResult> {
    public:
        // Has no mandatory key and no adder for who won. A caller that wants the outcome in this
        // event has to add it as a custom parameter or use the won, lost or tie event instead.
        BaseGameResult() : MatchOutcomeBuilder("gameResult") {}
    };
    static BaseGameResult GameResult() { return BaseGameResult(); }

    class BaseMatchComplete : public MatchOutcomeBuilder<BaseMatchComplete> {
    public:
        BaseMatchComplete() : MatchOutcomeBuilder("matchComplete") {}
    };
    static BaseMatchComplete MatchComplete() { return BaseMatchComplete(); }

    class BaseMatchLost : public MatchOutcomeBuilder<BaseMatchLost> {
    public:
        // The outcome is expressed by the event name and not by a key, so this class differs from
        // the complete and tie events only in the text passed to the base.
        BaseMatchLost() : MatchOutcomeBuilder("matchLost") {}
    };
    static BaseMatchLost MatchLost() { return BaseMatchLost(); }

    class BaseMatchTie : public MatchOutcomeBuilder<BaseMatchTie> {
    public:
        BaseMatchTie() : MatchOutcomeBuilder("matchTie") {}
    };
    static BaseMatchTie MatchTie() { return BaseMatchTie(); }

    // A won match names its item types as a JSON list.
    class BaseMatchWon : public TrackingBuilder<BaseMatchWon> {
    public:
        BaseMatchWon() : TrackingBuilder("matchWon") {}
        BaseMatchWon& AddMatchId(const std::string& matchId) { return With("matchId", matchId); }
        BaseMatchWon& AddItemId(const std::string& itemId) { return With("itemId", itemId); }
        // Takes a list, so a single type needs braces: AddItemType({"sword"}) compiles and
        // AddItemType("sword") does not. On the other match events "itemType" is plain text, so a
        // reader of both has to accept two kinds of value under this key.
        BaseMatchWon& AddItemType(const std::vector<std::string>& itemType) { return WithJson("itemType", itemType); }
        BaseMatchWon& AddLabel(const std::string& label) { return With("label", label); }
    };
    static BaseMatchWon MatchWon() { return BaseMatchWon(); }

    class BaseTransitionToGame : public TrackingBuilder<BaseTransitionToGame> {
    public:
        explicit BaseTransitionToGame(const std::string& type) : TrackingBuilder("transitionToGame") {
            With("type", type);
        }
    };
    // The default belongs to the factory alone: TransitionToGame() stores type "local", while
    // constructing BaseTransitionToGame directly requires a type. Its counterpart for the menu has
    // no type at all.
    static BaseTransitionToGame TransitionToGame(const std::string& type = "local") {
        return BaseTransitionToGame(type);
    }

    class BaseTransitionToMenu : public TrackingBuilder<BaseTransitionToMenu> {
    public:
        BaseTransitionToMenu() : TrackingBuilder("transitionToMenu") {}
    };
    static BaseTransitionToMenu TransitionToMenu() { return BaseTransitionToMenu(); }

    class BaseUIElementClicked : public TrackingBuilder<BaseUIElementClicked> {
    public:
        // Only the element is mandatory. An element name used on several screens is ambiguous
        // unless AddScreenName or AddLocation is chained too.
        explicit BaseUIElementClicked(const std::string& element) : TrackingBuilder("uiElementClicked") {
            With("element", element);
        }
        BaseUIElementClicked& AddType(const std::string& type) { return With("type", type); }
        BaseUIElementClicked& AddScreenName(const std::string& screenName) { return With("screenName", screenName); }
        BaseUIElementClicked& AddLocation(const std::string& location) { return With("location", location); }
        BaseUIElementClicked& AddGrade(int grade) { return With("grade", grade); }
    };
    static BaseUIElementClicked UIElementClicked(const std::string& element) { return BaseUIElementClicked(element); }

    // ---- [SECTION] notifications ---------------------------------------------------------------
    class BaseNotificationDismissed : public NotificationBuilder<BaseNotificationDismissed> {
    public:
        // The base constructor has already stored the id when this body runs, so the keys come out
        // as uniqueNotificationId, then type.
        explicit BaseNotificationDismissed(const std::string& id) : NotificationBuilder("notificationDismissed", id) {
            AddLocalType();
        }
    };
    static BaseNotificationDismissed NotificationDismissed(const std::string& uniqueNotificationId) {
        return BaseNotificationDismissed(uniqueNotificationId);
    }

    class BaseNotificationOpened : public NotificationBuilder<BaseNotificationOpened> {
    public:
        // The order of these calls fixes the key order: NotificationOpened("n7", true) stores
        // uniqueNotificationId "n7", then didLaunchApp true, then type "local". Moving
        // AddLocalType up would change the event's JSON.
        BaseNotificationOpened(const std::string& id, bool didLaunchApp) : NotificationBuilder("notificationOpened", id) {
            With("didLaunchApp", didLaunchApp);
            AddLocalType();
        }
    };
    static BaseNotificationOpened NotificationOpened(const std::string& uniqueNotificationId, bool didLaunchApp) {
        return BaseNotificationOpened(uniqueNotificationId, didLaunchApp);
    }

    class BaseNotificationReceived : public NotificationBuilder<BaseNotificationReceived> {
    public:
        explicit BaseNotificationReceived(const std::string& id) : NotificationBuilder("notificationReceived", id) {
            AddLocalType();
        }
    };
    static BaseNotificationReceived NotificationReceived(const std::string& uniqueNotificationId) {
        return BaseNotificationReceived(uniqueNotificationId);
    }

    class BaseNotificationSent : public NotificationBuilder<BaseNotificationSent> {
    public:
        // The id is the only value that ties the sent, received, opened and dismissed events of
        // one notification together. Callers have to pass the same text each time, as nothing here
        // remembers or compares ids.
        explicit BaseNotificationSent(const std::string& id) : NotificationBuilder("notificationSent", id) {
            AddLocalType();
        }
    };
    static BaseNotificationSent NotificationSent(const std::string& uniqueNotificationId) {
        return BaseNotificationSent(uniqueNotificationId);
    }

    // ---- [SECTION] performance -----------------------------------------------------------------
    class BasePerformanceStats : public TrackingBuilder<BasePerformanceStats> {
    public:
        // The current point comes before the previous one, and the time since the last step before
        // the time since the start; each pair shares a type, so a swap compiles. The parameter
        // timeBetweenSteps is stored as "timeSincePreviousStep". The active scene is read during
        // construction, so a builder created before a scene change and tracked after it reports
        // the earlier scene.
        BasePerformanceStats(const std::string& pointInGame, const std::string& previousPointInGame,
                             int64_t timeBetweenSteps, int64_t timeSinceStart,
                             const std::vector<PerformanceMetric>& metrics);
        BasePerformanceStats& AddNextPointInGame(const std::string& nextPointInGame) {
            return With("nextPointInGame", nextPointInGame);
        }
        // These records have a JSON description, so the writer can handle the whole vector.
        // PerformanceMetric has none and needs its enum written as a name, which is why the
        // constructor builds the metrics by hand.
        BasePerformanceStats& AddSubPoints(const std::vector<PerformanceSubPoints>& subPoints) {
            return WithJson("subPoints", subPoints);
        }
    };
    static BasePerformanceStats PerformanceStats(const std::string& pointInGame, const std::string& previousPointInGame,
                                                 int64_t timeBetweenSteps, int64_t timeSinceStart,
                                                 const std::vector<PerformanceMetric>& metrics) {
        return BasePerformanceStats(pointInGame, previousPointInGame, timeBetweenSteps, timeSinceStart, metrics);
    }
};

}  // namespace VanteloSDK::Base::Implementations::Tracking
