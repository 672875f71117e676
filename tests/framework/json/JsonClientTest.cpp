/*
 * Compares two JSON clients on one record type that is described twice, once for each of them, and
 * checks their texts, their round trips and the exceptions they throw. The later tests go through
 * JsonManager and DataManager, which work with whatever client the settings name. There the order
 * matters: settings first, then the managers, then the calls.
 */
#include "framework/data/DataManager.h"
#include "framework/json/BuiltinJsonClient.h"
#include "framework/json/ExtendedJsonClient.h"
#include "framework/json/JsonManager.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <map>
#include <stdexcept>

using namespace Zarvik;

namespace {
enum class Difficulty { Easy, Normal, Hard };
// The extended client writes these names. The built-in one writes the enumerator's number, so Hard
// becomes 2 there.
NLOHMANN_JSON_SERIALIZE_ENUM(Difficulty,
                             {{Difficulty::Easy, "Easy"}, {Difficulty::Normal, "Normal"}, {Difficulty::Hard, "Hard"}})

// Both encodings: record fields for the built-in client, to_json/from_json for the other.
struct Profile {
    std::string name;
    Difficulty difficulty = Difficulty::Easy;
    std::vector<int> scores;
    void Serialize(Engine::Archive& a) { a("name", name)("difficulty", difficulty)("scores", scores); }
    bool operator==(const Profile&) const = default;
};
// The generated from_json demands every listed field, and the macro has to stand in Profile's
// namespace so that the JSON library finds its functions by argument lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, difficulty, scores)

const Profile Sample{"Ann", Difficulty::Hard, {3, 1}};
}  // namespace

class JsonClientTest : public FrameworkFixture {
protected:
    BuiltinJsonClient builtin;
    ExtendedJsonClient extended;
};

TEST_F(JsonClientTest, BothClientsRoundTripARecordInTheirOwnText) {
    // Both texts list the keys alphabetically, so difficulty comes before name although it is
    // declared after it.
    EXPECT_EQ(builtin.Serialize(Sample), R"({"difficulty":2,"name":"Ann","scores":[3,1]})");
    EXPECT_EQ(extended.Serialize(Sample), R"({"difficulty":"Hard","name":"Ann","scores":[3,1]})");
    EXPECT_EQ(builtin.Deserialize<Profile>(builtin.Serialize(Sample)), Sample);
    EXPECT_EQ(extended.Deserialize<Profile>(extended.Serialize(Sample)), Sample);
}

TEST_F(JsonClientTest, OnlyTheExtendedClientHandlesPlainContainers) {
    std::map<std::string, int> map{{"a", 1}};
    EXPECT_EQ(extended.Serialize(map), R"({"a":1})");
    EXPECT_EQ((extended.Deserialize<std::map<std::string, int>>(R"({"b":2})")), (std::map<std::string, int>{{"b", 2}}));
    // A map has no record fields; the built-in client reports this at run time by throwing, not as
    // a compile error.
    EXPECT_THROW(builtin.Serialize(map), std::invalid_argument);
}

TEST_F(JsonClientTest, BadTextIsThrownToTheCaller) {
    EXPECT_THROW(builtin.Deserialize<Profile>("{oops"), nlohmann::json::parse_error);
    EXPECT_THROW(extended.Deserialize<Profile>("[1,2"), nlohmann::json::parse_error);
    // Well-formed JSON with a wrong type is told apart from broken text: a number for name gives
    // invalid_argument, not parse_error.
    EXPECT_THROW(builtin.Deserialize<Profile>(R"({"name": 5})"), std::invalid_argument);
}

TEST_F(JsonClientTest, SwappingTheClientInTheSettingsChangesTheTextWithoutCallerChanges) {
    std::vector<std::string> texts;
    for (int useExtended : {0, 1}) {
        // The old managers must be gone before new ones are created, because a second JsonManager
        // removes itself in favour of the existing one.
        world.reset();
        world = std::make_unique<Engine::World>();
        JsonClient* client = useExtended ? static_cast<JsonClient*>(MakeTemplate<ExtendedJsonClient>("Json"))
                                         : static_cast<JsonClient*>(MakeTemplate<BuiltinJsonClient>("Json"));
        settings->optionalManagers.json.jsonClient = client;
        ZarvikSettings::SetInstance(settings);
        world->CreateObject("JsonManager")->AddComponent<JsonManager>();
        world->CreateObject("DataManager")->AddComponent<DataManager>();
        texts.push_back(JsonManager::Instance()->Serialize(Sample));
        // A Json key: the stores use the same back-end, and read back what they wrote.
        IPrefsManager& prefs = DataManager::Instance()->DefaultPrefsManager();
        prefs.Set(PrefsKey::Nickname, Sample);
        EXPECT_EQ(prefs.Get<Profile>(PrefsKey::Nickname), Sample);
    }
    EXPECT_NE(texts[0], texts[1]);
}

TEST_F(JsonClientTest, WithoutAClientSerializingFailsButStartUpGoesOn) {
    world->CreateObject("JsonManager")->AddComponent<JsonManager>();
    world->CreateObject("DataManager")->AddComponent<DataManager>();
    EXPECT_EQ(JsonManager::Instance()->GetJsonClient(), nullptr);
    EXPECT_THROW(JsonManager::Instance()->Serialize(Sample), std::logic_error);
    // Storing a record needs the client and fails like a direct call, while the plain money value
    // below does not depend on it.
    EXPECT_THROW(DataManager::Instance()->DefaultPrefsManager().Set(PrefsKey::Nickname, Sample), std::logic_error);
    DataManager::Instance()->DataContainer().SetMoney(3);
    EXPECT_EQ(DataManager::Instance()->DataContainer().Money(), 3);

    JsonManager* first = JsonManager::Instance();
    world->CreateObject("JsonManager2")->AddComponent<JsonManager>();
    Frames();
    EXPECT_EQ(world->FindObject("JsonManager2"), nullptr);
    EXPECT_EQ(JsonManager::Instance(), first);
}
