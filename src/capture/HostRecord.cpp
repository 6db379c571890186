/*
 * Builds the simulated host's world from the calls the capture sees. Answered sorts each returned
 * call by component into first-answer values, the feature list with its ordering edges, the result
 * table and the context names. Posting, Refused and HostCalled follow each posted line and the
 * host's reaction to it. RegistryRead and RegistryWritten keep the host's registry apart from the
 * server's own writes. WorldJson reads all of this back into one JSON object, using the same keys
 * Keep stored.
 */
#include "capture/HostRecord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "automation/Conversions.h"
#include "automation/SafeArray.h"
#include "host/HostNames.h"
#include "platform/FileAccess.h"
#include "platform/Text.h"

namespace tolvane::capture {

namespace {

using json = nlohmann::ordered_json;

// Size of the result table: rows 0 to 17 and kinds 0 to 5, matching the arrays in HostRecord;
// indexes outside it are ignored.
constexpr int Rows = 18;
constexpr int Kinds = 6;

// A session property as the world holds it: true, false, null, a number or a text.
json Scalar(const Variant& value) {
    // Integer and Long both become JSON integers; any other type, such as an array or object,
    // becomes false.
    switch (value.Type()) {
    case VarType::Null:
        return nullptr;
    case VarType::Boolean:
        return CBool(value);
    case VarType::Integer:
    case VarType::Long:
        return CLng(value);
    case VarType::Double:
        return CDbl(value);
    case VarType::String:
        return value.Str();
    default:
        return false;
    }
}

// Reads a two-row table: row LBound(1) holds names and the next row holds types, one feature per
// column. Reading stops after count columns or at the array's end, so columns 1..5 with count 3
// give columns 1, 2 and 3.
std::vector<std::pair<std::string, int16_t>> FeatureColumns(const Variant& table, int16_t count) {
    std::vector<std::pair<std::string, int16_t>> found;
    if (!table.IsArray() || table.Array().Dims() != 2)
        return found;
    const SafeArray& array = table.Array();
    const int32_t first = array.LBound(2);
    for (int32_t column = first; column <= array.UBound(2) && column - first < count; ++column)
        found.emplace_back(CStr(array.Get(array.LBound(1), column)),
                           CInt(array.Get(array.LBound(1) + 1, column)));
    return found;
}

// A line as a pattern that finds this line only.
std::string ExactPattern(std::string_view line) {
    // Metacharacters, including '/', are escaped and both ends are anchored, so "G1.5" becomes
    // ^G1\.5$.
    std::string pattern = "^";
    for (const char c : line) {
        if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

// REGEDIT4 string form: backslashes and quotes are escaped, so a\b becomes "a\\b".
std::string RegistryQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

void HostRecord::Keep(const std::string& key, const Variant& value) {
    // try_emplace never overwrites, so the first answer for a key wins and later different answers
    // are dropped.
    mValues.try_emplace(key, value);
}

PostedLine* HostRecord::Pending() {
    return mPending ? &mLines[*mPending] : nullptr;
}

void HostRecord::MergeFeatures(const std::vector<std::pair<std::string, int16_t>>& found) {
    // Each answer lists features in creation order: every two neighbours keep their order.
    std::optional<size_t> previous;
    for (const auto& feature : found) {
        auto known = std::find_if(mFeatures.begin(), mFeatures.end(),
                                  [&](const auto& f) { return f.first == feature.first; });
        // A new name is appended in first-seen order; a known name keeps its first type even if
        // this answer gives another.
        if (known == mFeatures.end())
            known = mFeatures.insert(mFeatures.end(), feature);
        const auto index = static_cast<size_t>(known - mFeatures.begin());
        // Each neighbouring pair adds one edge, and the set drops duplicates; answers A,B,C then
        // B,D give A<B, B<C and B<D.
        if (previous)
            mBefore.emplace(*previous, index);
        previous = index;
    }
}

std::vector<std::pair<std::string, int16_t>> HostRecord::FeatureOrder() const {
    // Kahn's order over the answers' neighbours, the earliest seen first among those free to go.
    std::vector<size_t> waitingFor(mFeatures.size(), 0);
    // Counts, for each feature, how many edges point at it.
    for (const auto& [first, second] : mBefore)
        ++waitingFor[second];
    std::vector<bool> placed(mFeatures.size(), false);
    std::vector<std::pair<std::string, int16_t>> order;
    while (order.size() < mFeatures.size()) {
        size_t next = 0;
        // Takes the lowest free index, which is the earliest-seen feature. With the edges A<B,
        // B<C, B<D this gives A, then B, then C before D, because C was seen first.
        while (next < mFeatures.size() && (placed[next] || waitingFor[next] != 0))
            ++next;
        if (next == mFeatures.size()) // answers that contradict each other: the rest as first seen
            next = static_cast<size_t>(std::find(placed.begin(), placed.end(), false) - placed.begin());
        placed[next] = true;
        order.push_back(mFeatures[next]);
        // The > 0 guard keeps a count from wrapping below zero when it belongs to a feature that
        // was forced out early.
        for (const auto& [first, second] : mBefore)
            if (first == next && waitingFor[second] > 0)
                --waitingFor[second];
    }
    return order;
}

// The first read of a cell sets both its current and its initial value and marks the row as seen;
// WorldJson then writes the whole row, with unread kinds as 0.
void HostRecord::ResultRead(int row, int kind, double value) {
    if (row < 0 || row >= Rows || kind < 0 || kind >= Kinds)
        return;
    auto& known = mResultKnown[static_cast<size_t>(row)][static_cast<size_t>(kind)];
    double& held = mResults[static_cast<size_t>(row)][static_cast<size_t>(kind)];
    if (!known) {
        known = true;
        held = value;
        mInitial[static_cast<size_t>(row)][static_cast<size_t>(kind)] = value;
        mInitialSeen[static_cast<size_t>(row)] = true;
        return;
    }
    if (held == value)
        return;
    // Changed since the server last saw it: the host's last line changed it.
    held = value;
    // A later read that differs is charged to the last posted line, which stores the full current
    // row. For example, row 3 going from 1.0 to 2.5 after line "G1" is stored under "G1".
    mLines.back().rows[row] = mResults[static_cast<size_t>(row)];
}

void HostRecord::Answered(Component component, std::string_view member, InvokeKind kind,
                          const std::vector<Variant>& in, const std::vector<Variant>& out,
                          const Variant& result) {
    switch (component) {
    case Component::Context:
        return ContextAnswered(member, in, out, result);
    case Component::CoreData:
        return CoreDataAnswered(member, kind, in, result);
    case Component::FeatureLibrary:
        return LibraryAnswered(member, out, result);
    case Component::ContextServer:
        // Each context name for which GetContext returned an object is kept once, in the order it
        // was first asked for.
        if (EqualsIgnoringCase(member, host::contextserver::GetContext) && result.IsObject() && !in.empty() &&
            std::find(mContexts.begin(), mContexts.end(), CStr(in[0])) == mContexts.end())
            mContexts.push_back(CStr(in[0]));
        return;
    }
}

void HostRecord::ContextAnswered(std::string_view member, const std::vector<Variant>& in,
                                 const std::vector<Variant>& out, const Variant& result) {
    namespace c = host::context;
    const auto is = [&](std::string_view name) { return EqualsIgnoringCase(member, name); };
    // Each recognised member stores its first answer under a world key; session properties other
    // than touch screen and large format are ignored.
    if (is(c::Language))
        Keep("language", result);
    else if (is(c::SessionProperty) && !in.empty()) {
        const std::string name = CStr(in[0]);
        if (EqualsIgnoringCase(name, c::TouchScreen))
            Keep("touchScreen", result);
        else if (EqualsIgnoringCase(name, c::LargeFormat))
            Keep("largeFormat", result);
    } else if (is(c::HostVokVersion))
        Keep("hostVersion", result);
    else if (is(c::UserKey))
        Keep("userKey", result);
    else if (is(c::ProgramInformationFile) && !mInformationFile) {
        const std::string path = CStr(result);
        std::string content;
        if (!path.empty()) {
            // The content is read from the host's path at the moment of the answer; only the file
            // name, not its folder, goes into the world.
            const std::filesystem::path file(std::u8string(path.begin(), path.end()));
            content = platform::ReadFileText(file).text;
            const std::u8string name = file.filename().u8string();
            mInformationFile.emplace(std::string(name.begin(), name.end()), std::move(content));
        } else {
            mInformationFile.emplace();
        }
    } else if (is(c::FeatureQuery) && out.size() == 2)
        MergeFeatures(FeatureColumns(out[1], CInt(result)));
    else if (is(c::FeatureGetLast) && out.size() == 2 && CBool(result) && out[1].IsArray() &&
             out[1].Array().ElementCount() >= 2) {
        const SafeArray& feature = out[1].Array();
        const Variant& name = feature.Data()[0];
        const Variant& type = feature.Data()[1];
        const bool known = std::any_of(mFeatures.begin(), mFeatures.end(),
                                       [&](const auto& f) { return f.first == CStr(name); });
        if (!known)
            mFeatures.emplace_back(CStr(name), CInt(type));
    }
}

void HostRecord::Posting(std::string_view line, bool acknowledge) {
    // A line that is not acknowledged is complete at once; an acknowledged line becomes the
    // pending one, replacing any earlier pending line.
    PostedLine posted;
    posted.text = std::string(line);
    posted.acknowledge = acknowledge;
    mLines.push_back(std::move(posted));
    // Pending before CommandPost returns: through COM the host's completion may arrive while the server
    // still waits for the call to return.
    if (acknowledge)
        mPending = mLines.size() - 1;
    else
        mLines.back().outcome = "complete";
}

void HostRecord::CoreDataAnswered(std::string_view member, InvokeKind kind, const std::vector<Variant>& in,
                                  const Variant& result) {
    namespace d = host::coredata;
    const auto is = [&](std::string_view name) { return EqualsIgnoringCase(member, name); };
    // Row and kind are the first two arguments; a put carries the new value as the third.
    if (is(d::Results) && in.size() >= 2) {
        const int row = CInt(in[0]);
        const int valueKind = CInt(in[1]);
        if (!Intersects(kind, InvokeKind::PropertyPut))
            return ResultRead(row, valueKind, CDbl(result));
        // Setting mResults stops a later read of the value just put from being charged to a line;
        // mInitial is left as the host first gave it.
        if (in.size() == 3 && row >= 0 && row < Rows && valueKind >= 0 && valueKind < Kinds) {
            // The server's own change: known from now on, and no host's answer.
            mResultKnown[static_cast<size_t>(row)][static_cast<size_t>(valueKind)] = true;
            mResults[static_cast<size_t>(row)][static_cast<size_t>(valueKind)] = CDbl(in[2]);
        }
        return;
    }
    if (is(d::S0)) {
        // S0 read after a line is that line's status; read before any line is posted, it is
        // dropped.
        if (!mLines.empty())
            mLines.back().status = CLng(result);
    } else if (is(d::Initialize))
        Keep("coreDataAvailable", result);
    else if (is(d::S1D))
        Keep("currentFeature", result);
    else if (is(d::S4))
        Keep("coreData.S4", result);
    else if (is(d::S6A) && !in.empty())
        Keep("coreData.S6A." + std::to_string(CInt(in[0])), result);
    else if (is(d::Axis))
        Keep("coreData.s1", result);
    else if (is(d::LimitTolerancing))
        Keep("coreData.limitTolerancing", result);
    else if (is(d::MMCTolerancing))
        Keep("coreData.mmcTolerancing", result);
}

void HostRecord::LibraryAnswered(std::string_view member, const std::vector<Variant>& out,
                                 const Variant& result) {
    namespace l = host::featurelibrary;
    static constexpr std::pair<std::string_view, std::string_view> plain[] = {
        {l::Initialize, "initialize"}, {l::AutoMode, "autoMode"},
        {l::TeachMode, "teachMode"},   {l::TypeIsStepCylinder, "typeIsStepCylinder"},
        {l::Diameter, "diameter"},     {l::Diameter2, "diameter2"},
        {l::Offset, "offset"},         {l::ActivePlane, "activePlane"},
    };
    // Members whose three out arguments form a vector, stored as key.0 to key.2.
    static constexpr std::pair<std::string_view, std::string_view> triples[] = {
        {l::GetFirstPosition, "firstPosition"},
        {l::GetThirdPosition, "thirdPosition"},
        {l::GetDirectionVector, "direction"},
    };
    for (const auto& [name, key] : plain)
        if (EqualsIgnoringCase(member, name))
            return Keep("featureLibrary." + std::string(key), result);
    for (const auto& [name, key] : triples)
        if (EqualsIgnoringCase(member, name) && out.size() == 3)
            for (size_t i = 0; i < 3; ++i)
                Keep("featureLibrary." + std::string(key) + "." + std::to_string(i), out[i]);
}

void HostRecord::Refused(const std::string& description) {
    // A failure with no posted line is ignored; otherwise only the last line is marked, and it
    // stops being pending if it was.
    if (mLines.empty())
        return;
    mLines.back().raised = description;
    if (mPending == mLines.size() - 1)
        mPending.reset();
}

bool HostRecord::HostCalled(std::string_view member) {
    PostedLine* line = Pending();
    if (!line)
        return false;
    // CommandComplete or Terminate ends the pending line with that outcome. Any other call is
    // noted on the line with its first letter lowercased, so ShowSelf becomes "showSelf", and the
    // line stays pending.
    if (EqualsIgnoringCase(member, "CommandComplete") || EqualsIgnoringCase(member, "Terminate")) {
        line->outcome = EqualsIgnoringCase(member, "Terminate") ? "terminate" : "complete";
        mPending.reset();
        return true;
    }
    std::string call(member);
    call[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(call[0])));
    line->calls.push_back(std::move(call));
    return true;
}

void HostRecord::RegistryRead(const std::string& keyPath, const std::string& name,
                              const std::optional<std::string>& data) {
    // The written check folds the case of key and name together; mRegistry itself is keyed by the
    // exact spelling.
    const std::string folded = FoldCase(keyPath) + "\\" + FoldCase(name);
    if (mRegistryWritten.contains(folded))
        return;
    mRegistry[keyPath].try_emplace(name, data);
}

void HostRecord::RegistryWritten(const std::string& keyPath, const std::string& name) {
    mRegistryWritten[FoldCase(keyPath) + "\\" + FoldCase(name)] = true;
}

std::string HostRecord::WorldJson() const {
    json world = json::object();
    // Looks up the keys Keep stored; a missing key leaves its field out.
    const auto value = [&](const std::string& key) -> const Variant* {
        const auto it = mValues.find(key);
        return it == mValues.end() ? nullptr : &it->second;
    };
    if (const Variant* v = value("language"))
        world["language"] = CLng(*v);
    for (const char* key : {"touchScreen", "largeFormat"})
        if (const Variant* v = value(key))
            world[key] = Scalar(*v);
    for (const char* key : {"hostVersion", "userKey"})
        if (const Variant* v = value(key))
            world[key] = CStr(*v);
    if (mInformationFile)
        world["informationFile"] = {{"path", mInformationFile->first}, {"content", mInformationFile->second}};
    // Writes REGEDIT4 text with one section per key under HKEY_LOCAL_MACHINE. An empty name is
    // written as @, and absent values are left out, though their key still gets a header.
    std::string registry;
    for (const auto& [key, values] : mRegistry) {
        registry += "\n[HKEY_LOCAL_MACHINE\\" + key + "]\n";
        for (const auto& [name, data] : values)
            if (data)
                registry += (name.empty() ? "@" : RegistryQuoted(name)) + "=" + RegistryQuoted(*data) + "\n";
    }
    if (!registry.empty())
        world["registry"] = "REGEDIT4\n" + registry;
    // The features field is always present, possibly empty, in FeatureOrder's order.
    json features = json::array();
    for (const auto& [name, type] : FeatureOrder())
        features.push_back({{"name", name}, {"type", type}});
    world["features"] = features;
    if (const Variant* v = value("currentFeature"))
        world["currentFeature"] = CStr(*v);
    json core = json::object();
    if (const Variant* v = value("coreData.S4"))
        core["S4"] = CInt(*v);
    // S6A is written as three numbers once any index was read, with unread indexes taking 0, 4 and
    // 4.
    if (value("coreData.S6A.0") || value("coreData.S6A.1") || value("coreData.S6A.2")) {
        const int32_t defaults[] = {0, 4, 4};
        json s6a = json::array();
        for (int i = 0; i < 3; ++i) {
            const Variant* v = value("coreData.S6A." + std::to_string(i));
            s6a.push_back(v ? CLng(*v) : defaults[i]);
        }
        core["S6A"] = s6a;
    }
    if (const Variant* v = value("coreData.s1"))
        core["s1"] = CInt(*v);
    for (const char* key : {"limitTolerancing", "mmcTolerancing"})
        if (const Variant* v = value(std::string("coreData.") + key))
            core[key] = CBool(*v);
    // Rows hold the values first read from the host; later changes belong to the lines.
    json rows = json::object();
    for (int row = 0; row < Rows; ++row)
        if (mInitialSeen[static_cast<size_t>(row)])
            rows[std::to_string(row)] = mInitial[static_cast<size_t>(row)];
    if (!rows.empty())
        core["s"] = rows;
    world["coreData"] = core;
    json library = json::object();
    for (const char* key : {"initialize", "autoMode", "teachMode", "typeIsStepCylinder"})
        if (const Variant* v = value(std::string("featureLibrary.") + key))
            library[key] = CBool(*v);
    for (const char* key : {"diameter", "diameter2", "offset"})
        if (const Variant* v = value(std::string("featureLibrary.") + key))
            library[key] = CDbl(*v);
    if (const Variant* v = value("featureLibrary.activePlane"))
        library["activePlane"] = CStr(*v);
    // A triple is written when its .0 entry exists; LibraryAnswered stores .1 and .2 in the same
    // call.
    for (const char* key : {"firstPosition", "thirdPosition", "direction"})
        if (const Variant* v = value(std::string("featureLibrary.") + key + ".0"))
            library[key] = {CDbl(*v), CDbl(*value(std::string("featureLibrary.") + key + ".1")),
                            CDbl(*value(std::string("featureLibrary.") + key + ".2"))};
    world["featureLibrary"] = library;
    if (const Variant* v = value("coreDataAvailable"))
        world["coreDataAvailable"] = CBool(*v);
    json lines = json::array();
    for (const PostedLine& line : mLines) {
        // Each posted line becomes a rule matched once against its exact text; a refused line
        // carries only its raise description.
        json rule = {{"match", ExactPattern(line.text)}, {"once", true}};
        if (line.raised) {
            rule["raise"] = *line.raised;
            lines.push_back(rule);
            continue;
        }
        if (line.status)
            rule["status"] = *line.status;
        json changed = json::object();
        for (const auto& [row, values] : line.rows)
            changed[std::to_string(row)] = values;
        if (!changed.empty())
            rule["s"] = changed;
        // The outcome stays "never" when the host neither completed nor terminated the line.
        rule["outcome"] = line.outcome;
        if (!line.calls.empty())
            rule["calls"] = line.calls;
        lines.push_back(rule);
    }
    world["lines"] = lines;
    if (!mContexts.empty())
        world["contexts"] = mContexts;
    // Indented by two spaces, with a final newline; ordered_json keeps the insertion order used
    // above.
    return world.dump(2) + "\n";
}

} // namespace tolvane::capture
