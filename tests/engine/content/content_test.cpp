/*
 * Checks how content text becomes objects and records. Scenes are read through TestWorld into
 * Probe components, where prefabs, arguments, names and error messages are tested; ContentFiles is
 * tested on files written to a temporary folder; JSON is read into a plain Record and written
 * back. Probe and Record both list their fields in Describe, which gives the readers their names,
 * types and which of them are required.
 */
#include "engine/content/content_files.h"
#include "engine/content/json.h"
#include "support/test_world.h"

namespace sh {
namespace {

// The gap before 4 makes a value differ from its position in the list: JSON must write 4 and not
// 1, while scenes use the names.
enum class Flavour { Plain, Sweet = 4 };

class Probe : public Component {
public:
    std::string label;
    int count = 1;
    Flavour flavour = Flavour::Plain;
    std::vector<Ref<Object>> targets;
    // Refers to a component and not to an object, so naming an object that has no Probe is a
    // mistake.
    Ref<Probe> other;

    void Describe(Fields& fields) override {
        fields.Required("label", label).Optional("count", count).Optional("flavour", flavour);
        fields.Optional("targets", targets).Optional("other", other);
    }
};
SH_COMPONENT(Probe);

TEST(Content, PrefabsNestTakeArgumentsAndLookNamesUpWhereTheyWereWritten) {
    TestWorld world(R"(
        prefabs:
          TestStool: {Probe: stool}
          TestTable:
            params: {id: required, seats: 2, extra: [], cloth: ~}
            Probe: {label: "table-${id}", count: "= (1 + 2) * $seats", targets: [Top, $*extra]}
            children:
              - {name: Top}
              - {name: Cloth, if: $cloth}
              - {name: "Seat${i}", prefab: TestStool, repeat: $seats, at: [1, 0, 0], step: [0, 0, 2]}
        objects:
          - {name: Top}
          - prefab: TestTable
            name: One
            with: {id: one, seats: 3, extra: [Top, Two/Seat1, "prefab:TestStool"]}
            Probe: {flavour: Sweet}
            set: {Seat0: {active: false, Probe: {label: broken}}}
          - {prefab: TestTable, name: Two, with: {id: two, cloth: red}})");
    const auto& one = world.Get<Probe>("One");
    EXPECT_EQ(one.label, "table-one");
    // (1 + 2) * 3 seats.
    EXPECT_EQ(one.count, 9);
    EXPECT_EQ(one.flavour, Flavour::Sweet);
    ASSERT_EQ(one.targets.size(), 4U);
    // `Top` stands in the prefab here, so it means the table's own child. The next `Top` was
    // written in the scene, as an argument, and means the scene's object, though both end up in
    // one list.
    EXPECT_EQ(one.targets[0]->Path(), "One/Top");
    EXPECT_EQ(one.targets[1]->Path(), "Top");
    EXPECT_EQ(one.targets[2]->Path(), "Two/Seat1");
    // A `prefab:` argument yields an inactive object that serves as a pattern; its clones are
    // active.
    EXPECT_FALSE(one.targets[3]->IsActive());
    EXPECT_TRUE(one.targets[3]->Clone()->IsActive());
    // The third of the repeated seats: [1, 0, 0] plus twice the step of [0, 0, 2].
    EXPECT_EQ(world.Find("One/Seat2").Position(), Vec3(1, 0, 4));
    EXPECT_EQ(world.Get<Probe>("One/Seat0").label, "broken");
    // `cloth` is null unless it is given, and `if` then leaves the child out. Table Two passes a
    // value and gets it.
    EXPECT_FALSE(Scene::Find("One/Cloth"));
    EXPECT_TRUE(Scene::Find("Two/Cloth"));
}

TEST(Content, MistakesAreReportedWithTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"{Probe: {label: a, cuont: 1}}", "unknown field 'cuont'"},
        {"{Probe: {count: 1}}", "missing field 'label'"},
        {"{Probe: {label: a, count: many}}", "expected a whole number"},
        {"{Probe: {label: a, flavour: Sour}}", "expected Plain | Sweet"},
        {"{Probe: {label: a, other: Nobody}}", "no object is named 'Nobody'"},
        {"{Probe: {label: a, other: First}}", "'First' has no Probe"},
        {"{Probe: {label: a, other: X}, children: [{name: X}, {name: X}]}", "more than one object could be 'X'"},
        {"{Porbe: }", "unknown component 'Porbe'"},
        {"{prefab: Nothing}", "no prefab is named 'Nothing'"},
        {"{at: $where}", "no argument '$where'"},
        {"{at: [1, 2]}", "expected a list of 3 numbers"},
    };
    for (const auto& [object, message] : cases) {
        try {
            const TestWorld world("- {name: First}\n- " + object);
            ADD_FAILURE() << "accepted " << object;
        } catch (const Fault& fault) {
            EXPECT_NE(std::string(fault.what()).find("test scene:2: " + message), std::string::npos) << fault.what();
        }
    }
}

TEST(Content, APrefabThatHoldsItselfTwiceIsRefusedAtOnce) {
    // Each level doubles the number of objects: 30 levels would already make over a billion. The
    // nesting must be noticed before it is built out.
    EXPECT_THROW(
        TestWorld("prefabs: {Twins: {children: [{prefab: Twins}, {prefab: Twins}]}}\nobjects: [{prefab: Twins}]"),
        Fault);
}

TEST(Content, AFileIsOneDocumentAndWhatGoesOnAfterItIsAnError) {
    constexpr std::string_view kAfterTheEnd = "text after the end of the document: a file holds one list or map";
    struct Case {
        std::string text;
        int line = 0;  ///< Of the one error, or 0 for none.
        std::string_view message;
    };
    const Case cases[] = {
        {"- {name: A}\nnoSuchField: [1,\n", 2, kAfterTheEnd},
        {"- {name: A}\n\n# a note\nstray\n", 4, kAfterTheEnd},
        {"- {name: A}\n---\n- {name: B}\n", 2, kAfterTheEnd},
        {"- {name: A}\n...\nstray\n", 3, kAfterTheEnd},
        {"- {name: A}\n- {name: B\n", 3, "end of map flow not found"},
        {"- {name: A}\n]\n", 2, "illegal flow end"},
        {"---\n- {name: A}\n...\n# the end\n\n", 0, {}},
    };
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "scenes" / "Broken.yaml";
    std::filesystem::create_directories(file.parent_path());
    for (const auto& [text, line, message] : cases) {
        ASSERT_TRUE(WriteFileAtomically(file, text));
        ContentFiles files(folder.Path());
        ASSERT_TRUE(files.Find("scenes", "Broken"));
        const std::vector<std::string> expected = {fmt::format("{}:{}: {}", file.string(), line, message)};
        EXPECT_EQ(files.FileProblems().All(), line ? expected : std::vector<std::string>()) << text;
    }
}

// Every field is optional, so whatever a text leaves out keeps the default given here.
struct Record {
    std::int64_t money = 0;
    float share = 0.1f;
    Flavour flavour = Flavour::Sweet;
    std::vector<std::string> names;

    void Describe(Fields& fields) {
        fields.Optional("money", money).Optional("share", share).Optional("flavour", flavour).Optional("names", names);
    }
};

TEST(Json, RecordsAreExactAndRubbishIsRefused) {
    // The amount is 2^53 + 1, which a double cannot hold: reading it by way of one would change
    // the last digit. The share must come back as 0.1, without the digits that a float turned into
    // a double would show.
    const std::string text = R"({"money":9007199254740993,"share":0.1,"flavour":4,"names":["a\"b"]})";
    EXPECT_EQ(ToJson(FromJson<Record>(text).value()), text);
    // Unlike in scenes, an unknown field is passed over here, and the missing flavour keeps its
    // default.
    EXPECT_EQ(FromJson<Record>(R"({"newer":1})").value().flavour, Flavour::Sweet);
    // Among these are a text cut off in the middle, brackets nested 100000 deep, which must not
    // exhaust the stack, and numbers too large for the field's type.
    for (const std::string& rubbish : {std::string(), text.substr(0, 20), std::string("[]"), std::string(100000, '['),
                                       std::string(R"({"money":1e40})"), std::string(R"({"share":1e99})"),
                                       std::string(R"({"money":"5"})"), std::string(R"({"names":[1]})")}) {
        EXPECT_FALSE(FromJson<Record>(rubbish)) << rubbish.substr(0, 40);
    }
}

}  // namespace
}  // namespace sh
