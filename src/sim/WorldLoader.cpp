/*
 * Turns JSON text into a World by walking the document with JsonField, one reader per section.
 * Each reader sets only the keys that are present, so absent ones keep World's defaults. LoadWorld
 * wraps any JSON library error as a WorldError, and LoadWorldFile reads the file first. Beyond
 * type checks, the readers enforce DA-row keys, whole S6A numbers, required name/type and match
 * keys, fixed outcome and call words, and non-negative fault counts. Every such failure is
 * reported through JsonField::Fail.
 */
#include "sim/WorldLoader.h"

#include "platform/FileAccess.h"
#include "sim/JsonField.h"
#include "sim/WorldError.h"

namespace tolvane::sim {

namespace {

// Accepts only one or two decimal digits with a value below DaRows: "0" to "17" pass, while "18",
// "-1", "007" and "" fail. "07" is read as row 7. Checking the length and the digits first keeps
// std::stoi away from signs and long numbers.
int DaRow(const JsonField& field, const std::string& key) {
    if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(key) >= DaRows)
        field.Fail("expected a DA row from 0 to 17 as key");
    return std::stoi(key);
}

// Reads an object whose keys are DA rows and whose values are six-number rows, handing each pair
// to store. For coreData.s the row overwrites a slot in the fixed array; for a line rule's s it
// goes into the rule's map.
void ReadRows(const JsonField& field, const std::function<void(int, const ResultRow&)>& store) {
    field.Entries(
        [&](const std::string& key, const JsonField& row) { store(DaRow(row, key), row.Numbers6()); });
}

Feature ReadFeature(const JsonField& field) {
    Feature feature;
    bool named = false;
    bool typed = false;
    field.Members({
        {"name",
         [&](const JsonField& f) {
             feature.name = f.Text();
             named = true;
         }},
        {"type",
         [&](const JsonField& f) {
             feature.type = f.Int16();
             typed = true;
         }},
    });
    // Both keys are required, so a feature with a name but no type fails instead of taking type 0.
    if (!named || !typed)
        field.Fail("expected an object with \"name\" and \"type\"");
    return feature;
}

void ReadCoreData(const JsonField& field, CoreDataValues& core) {
    field.Members({
        {"S4", [&](const JsonField& f) { core.S4 = f.Int16(); }},
        {"S6A",
         [&](const JsonField& f) {
             const Triple values = f.Numbers3();
             for (size_t i = 0; i < values.size(); ++i) {
                 // Numbers3 yields doubles, so each value must survive a round trip through
                 // int32_t: 4 passes, and 4.5 fails with "expected whole numbers".
                 if (values[i] != static_cast<int32_t>(values[i]))
                     f.Fail("expected whole numbers");
                 core.S6A[i] = static_cast<int32_t>(values[i]);
             }
         }},
        {"s1", [&](const JsonField& f) { core.s1 = f.Int16(); }},
        {"limitTolerancing", [&](const JsonField& f) { core.limitTolerancing = f.Bool(); }},
        {"mmcTolerancing", [&](const JsonField& f) { core.mmcTolerancing = f.Bool(); }},
        {"s",
         [&](const JsonField& f) { ReadRows(f, [&](int row, const ResultRow& v) { core.s[row] = v; }); }},
    });
}

void ReadFeatureLibrary(const JsonField& field, FeatureLibraryValues& library) {
    field.Members({
        {"initialize", [&](const JsonField& f) { library.initialize = f.Bool(); }},
        {"autoMode", [&](const JsonField& f) { library.autoMode = f.Bool(); }},
        {"teachMode", [&](const JsonField& f) { library.teachMode = f.Bool(); }},
        {"typeIsStepCylinder", [&](const JsonField& f) { library.typeIsStepCylinder = f.Bool(); }},
        {"firstPosition", [&](const JsonField& f) { library.firstPosition = f.Numbers3(); }},
        {"thirdPosition", [&](const JsonField& f) { library.thirdPosition = f.Numbers3(); }},
        {"direction", [&](const JsonField& f) { library.direction = f.Numbers3(); }},
        {"diameter", [&](const JsonField& f) { library.diameter = f.Number(); }},
        {"diameter2", [&](const JsonField& f) { library.diameter2 = f.Number(); }},
        {"offset", [&](const JsonField& f) { library.offset = f.Number(); }},
        {"activePlane", [&](const JsonField& f) { library.activePlane = f.Text(); }},
    });
}

LineOutcome ReadOutcome(const JsonField& field) {
    const std::string text = field.Text();
    if (text == "complete")
        return LineOutcome::Complete;
    if (text == "terminate")
        return LineOutcome::Terminate;
    if (text == "never")
        return LineOutcome::Never;
    // Any other word fails, including "Complete" with a capital letter, because the comparison is
    // exact.
    field.Fail("expected \"complete\", \"terminate\" or \"never\"");
}

HostCall ReadCall(const JsonField& field) {
    const std::string text = field.Text();
    if (text == "postDisable")
        return HostCall::PostDisable;
    if (text == "postEnable")
        return HostCall::PostEnable;
    if (text == "showSelf")
        return HostCall::ShowSelf;
    // Uses the same exact, case-sensitive matching as ReadOutcome.
    field.Fail("expected \"postDisable\", \"postEnable\" or \"showSelf\"");
}

LineRule ReadLineRule(const JsonField& field) {
    LineRule rule;
    bool matched = false;
    field.Members({
        {"match",
         [&](const JsonField& f) {
             rule.match = f.Text();
             try {
                 // The pattern is compiled once while loading, with ECMAScript syntax, so a bad
                 // pattern is reported against the "match" key with the library's message and does
                 // not surface only when a line executes.
                 rule.pattern = std::regex(rule.match, std::regex::ECMAScript);
             } catch (const std::regex_error& e) {
                 f.Fail(std::string("invalid regular expression (") + e.what() + ")");
             }
             matched = true;
         }},
        {"status", [&](const JsonField& f) { rule.status = f.Int32(); }},
        {"s",
         [&](const JsonField& f) { ReadRows(f, [&](int row, const ResultRow& v) { rule.s[row] = v; }); }},
        {"raise", [&](const JsonField& f) { rule.raise = f.Text(); }},
        {"once", [&](const JsonField& f) { rule.once = f.Bool(); }},
        {"outcome", [&](const JsonField& f) { rule.outcome = ReadOutcome(f); }},
        {"calls",
         [&](const JsonField& f) {
             // Calls keep the order in which they are listed, and the same word may appear more
             // than once.
             f.Elements([&](const JsonField& c) { rule.calls.push_back(ReadCall(c)); });
         }},
    });
    // Match is the only key a rule requires.
    if (!matched)
        field.Fail("expected a \"match\" pattern");
    return rule;
}

// Each scalar key replaces its default; the list keys push onto vectors that start empty, and
// measure entries are assigned by gallery key.
void ReadWorld(const JsonField& field, World& world) {
    field.Members({
        {"language", [&](const JsonField& f) { world.language = f.Int32(); }},
        {"touchScreen", [&](const JsonField& f) { world.touchScreen = f.Scalar(); }},
        {"largeFormat", [&](const JsonField& f) { world.largeFormat = f.Scalar(); }},
        {"hostVersion", [&](const JsonField& f) { world.hostVersion = f.Text(); }},
        {"userKey", [&](const JsonField& f) { world.userKey = f.Text(); }},
        {"informationFile",
         [&](const JsonField& f) {
             f.Members({
                 {"path", [&](const JsonField& p) { world.informationFile.path = p.Text(); }},
                 {"content", [&](const JsonField& c) { world.informationFile.content = c.Text(); }},
             });
         }},
        {"registry", [&](const JsonField& f) { world.registry = f.Text(); }},
        {"features",
         [&](const JsonField& f) {
             f.Elements([&](const JsonField& e) { world.features.push_back(ReadFeature(e)); });
         }},
        {"currentFeature", [&](const JsonField& f) { world.currentFeature = f.Text(); }},
        {"coreData", [&](const JsonField& f) { ReadCoreData(f, world.coreData); }},
        {"featureLibrary", [&](const JsonField& f) { ReadFeatureLibrary(f, world.featureLibrary); }},
        {"coreDataAvailable", [&](const JsonField& f) { world.coreDataAvailable = f.Bool(); }},
        {"lines",
         [&](const JsonField& f) {
             f.Elements([&](const JsonField& e) { world.lines.push_back(ReadLineRule(e)); });
         }},
        {"measure",
         [&](const JsonField& f) {
             // Each entry's key is the gallery key and its value a feature object, read with the
             // same name-and-type rules as features.
             f.Entries(
                 [&](const std::string& key, const JsonField& e) { world.measure[key] = ReadFeature(e); });
         }},
        {"contexts",
         [&](const JsonField& f) {
             f.Elements([&](const JsonField& e) { world.contexts.push_back(e.Text()); });
         }},
        {"failCall", [&](const JsonField& f) { world.faults.failCall = f.Whole(0, INT32_MAX); }},
        {"terminateAtWait",
         [&](const JsonField& f) { world.faults.terminateAtWait = f.Whole(0, INT32_MAX); }},
        {"releaseAtWait", [&](const JsonField& f) { world.faults.releaseAtWait = f.Whole(0, INT32_MAX); }},
    });
}

} // namespace

World LoadWorld(std::string_view jsonText) {
    nlohmann::json document;
    try {
        // The whole text is parsed before the World is built, so a syntax error never yields a
        // half-filled world.
        document = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond a Double (1e400) is an out_of_range error.
        throw WorldError(std::string("world: invalid JSON (") + e.what() + ")");
    }
    World world;
    // The root field is named "world", which begins every error path, as in "world.coreData.S6A:
    // …".
    ReadWorld(JsonField(document, "world"), world);
    return world;
}

World LoadWorldFile(const std::filesystem::path& file) {
    const platform::FileText content = platform::ReadFileText(file);
    // Any status other than Ok becomes one WorldError naming the file; the content is parsed only
    // after a successful read.
    if (content.status != platform::FileText::Status::Ok)
        throw WorldError(file.string() + ": cannot be read");
    return LoadWorld(content.text);
}

} // namespace tolvane::sim
