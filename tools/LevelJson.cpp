/*
 * Converts level files to and from JSON. VisitLevelFields hands each field with its name to a
 * visitor, so writing, reading and collecting the known names all follow one field list. ToJson
 * runs the writing visitor and then adds the two underscore members where they are needed.
 * FromJson refuses unknown names first, then reads boardDim to create a level with defaults, and
 * only then lets the reading visitor overwrite what the JSON holds. The first error message ends
 * the reading and becomes the result.
 */
#include "tools/LevelJson.h"

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfLimits.h"
#include "level/LevelCheck.h"
#include "level/LevelFields.h"
#include "tools/JsonFloat.h"

namespace {

using nlohmann::ordered_json;
using ListLayout = LevelFile::ListLayout;

constexpr std::string_view kLists = "_lists";
constexpr std::string_view kLibrary = "_library";

// The two key names have to match those that ReadLayout accepts, or a written file could not be
// read back.
ordered_json LayoutJson(const ListLayout& layout) {
    return {{"capacity", layout.capacity}, {"version", layout.version}};
}

// Collects the fields in `out` in the order they are visited. The list layouts gather apart in
// `lists`, because they belong under one member that ToJson appends after the fields, and only if
// there are some.
class ToJsonVisitor {
public:
    ordered_json out;
    ordered_json lists = ordered_json::object();

    void Int(std::string_view name, int32_t v) { out[std::string(name)] = v; }
    void Bool(std::string_view name, bool v) { out[std::string(name)] = v; }
    void Float(std::string_view name, float v) { out[std::string(name)] = JsonFloat::ToJson(v); }

    template <size_t N>
    void IntArray(std::string_view name, const std::array<int32_t, N>& values) {
        out[std::string(name)] = values;
    }

    void BoolGrid(std::string_view name, const Array2D<bool>& grid) { Grid(name, grid); }
    void IntGrid(std::string_view name, const Array2D<int32_t>& grid) { Grid(name, grid); }

    void QueueGrid(std::string_view name, const Array2D<std::optional<std::vector<int32_t>>>& grid,
                   const std::map<LevelFile::Cell, ListLayout>& layouts) {
        ordered_json rows = ordered_json::array();
        // The size test keeps a grid of, say, 3 rows and 0 columns from printing three empty rows;
        // it becomes [] as in Grid.
        for (int r = 0; grid.size() > 0 && r < grid.rows(); ++r) {
            ordered_json row = ordered_json::array();
            for (const auto& cell : grid.Row(r)) {
                // A cell without a list becomes null and a cell with an empty list becomes [], so
                // the two stay distinct when read back.
                row.push_back(cell ? ordered_json(*cell) : ordered_json(nullptr));
            }
            rows.push_back(std::move(row));
        }
        out[std::string(name)] = std::move(rows);
        if (layouts.empty()) {
            return;
        }
        ordered_json cells = ordered_json::array();
        for (const auto& [cell, layout] : layouts) {
            // The pair of numbers stays an array, since the JSON library makes an object of a
            // braced list only when each element is a pair that starts with a string. The update
            // then adds capacity and version after "cell".
            ordered_json entry = {{"cell", {cell.first, cell.second}}};
            entry.update(LayoutJson(layout));
            cells.push_back(std::move(entry));
        }
        lists[std::string(name)] = std::move(cells);
    }

    void IntList(std::string_view name, const std::vector<int32_t>& items,
                 const std::optional<ListLayout>& layout) {
        out[std::string(name)] = items;
        // Without a layout nothing is recorded, and the reader falls back to what
        // ListLayout::GrownByAdd gives for the item count.
        if (layout) {
            lists[std::string(name)] = LayoutJson(*layout);
        }
    }

private:
    // A grid with no cells is [], whatever its other side: rows of nothing say nothing.
    template <class T>
    void Grid(std::string_view name, const Array2D<T>& grid) {
        ordered_json rows = ordered_json::array();
        for (int r = 0; grid.size() > 0 && r < grid.rows(); ++r) {
            const auto row = grid.Row(r);
            rows.push_back(std::vector<T>(row.begin(), row.end()));
        }
        out[std::string(name)] = std::move(rows);
    }
};

// Accepts integers only: 3.0 is stored as a floating-point number and yields nothing, as do
// strings and booleans.
std::optional<int32_t> AsInt32(const ordered_json& value) {
    // This test has to come first, because is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                   ? std::optional<int32_t>(static_cast<int32_t>(v))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()
                   ? std::optional<int32_t>(static_cast<int32_t>(v))
                   : std::nullopt;
    }
    return std::nullopt;
}

// Reads the members present in the JSON over a new level; the first error is kept and every
// later read does nothing.
class FromJsonVisitor {
public:
    explicit FromJsonVisitor(const ordered_json& in) : in_(in) {}

    const std::string& error() const { return error_; }

    void Int(std::string_view name, int32_t& out) {
        // A member that is absent leaves `out` untouched, which is how the defaults of the new
        // level survive. The other readers work the same way.
        if (const ordered_json* v = Find(name)) {
            ReadInt(*v, std::string(name), out);
        }
    }

    void Bool(std::string_view name, bool& out) {
        if (const ordered_json* v = Find(name)) {
            ReadBool(*v, std::string(name), out);
        }
    }

    void Float(std::string_view name, float& out) {
        if (const ordered_json* v = Find(name)) {
            if (const auto f = JsonFloat::FromJson(*v)) {
                out = *f;
            } else {
                Fail(std::string(name) +
                     " is not a float (a number, \"NaN\", \"Infinity\" or \"-Infinity\")");
            }
        }
    }

    template <size_t N>
    void IntArray(std::string_view name, std::array<int32_t, N>& out) {
        const ordered_json* v = Find(name);
        if (!v) {
            return;
        }
        // The length has to match exactly: a shorter array is refused rather than filled up with
        // defaults.
        if (!v->is_array() || v->size() != N) {
            Fail(std::string(name) + " is not an array of " + std::to_string(N) + " numbers");
            return;
        }
        for (size_t i = 0; i < N && error_.empty(); ++i) {
            ReadInt((*v)[i], std::string(name) + "[" + std::to_string(i) + "]", out[i]);
        }
    }

    void BoolGrid(std::string_view name, Array2D<bool>& out) {
        Grid(name, out, [this](const ordered_json& v, const std::string& where, bool& cell) {
            ReadBool(v, where, cell);
        });
    }

    void IntGrid(std::string_view name, Array2D<int32_t>& out) {
        Grid(name, out, [this](const ordered_json& v, const std::string& where, int32_t& cell) {
            ReadInt(v, where, cell);
        });
    }

    void QueueGrid(std::string_view name, Array2D<std::optional<std::vector<int32_t>>>& out,
                   std::map<LevelFile::Cell, ListLayout>& layouts) {
        using Queue = std::optional<std::vector<int32_t>>;
        // Null leaves the new cell as Grid created it. The emplace before ReadList makes [] an
        // empty list instead of no list.
        Grid(name, out, [this](const ordered_json& v, const std::string& where, Queue& cell) {
            if (!v.is_null()) {
                cell.emplace();
                ReadList(v, where, *cell);
            }
        });
        // Layouts are read after the grid because each one is checked against the number of items
        // in its cell. If the grid failed, FindList returns null and this part is skipped.
        const ordered_json* entries = FindList(name);
        if (!entries) {
            return;
        }
        const std::string where = std::string(kLists) + "." + std::string(name);
        if (!entries->is_array()) {
            Fail(where + " is not an array");
            return;
        }
        for (const ordered_json& entry : *entries) {
            int32_t r = 0;
            int32_t c = 0;
            // The const operator[] must not be used with a key that is absent, so contains is
            // asked first.
            const ordered_json* cell =
                entry.is_object() && entry.contains("cell") ? &entry["cell"] : nullptr;
            if (!cell || !cell->is_array() || cell->size() != 2) {
                Fail(where + ": an entry without \"cell\": [row, column]");
                return;
            }
            ReadInt((*cell)[0], where + " cell", r);
            ReadInt((*cell)[1], where + " cell", c);
            // The coordinates have to be known good before they are used to look up a cell and to
            // word later messages.
            if (!error_.empty()) {
                return;
            }
            const std::string at = where + " [" + std::to_string(r) + "," + std::to_string(c) + "]";
            // At gives a pointer, and a null one is refused with the same message as a cell that
            // holds no list.
            const Queue* queue = out.At(r, c);
            if (!queue || !*queue) {
                Fail(at + ": the cell has no list");
                return;
            }
            const auto layout =
                ReadLayout(entry, at, {"cell", "capacity", "version"}, (*queue)->size());
            if (!error_.empty()) {
                return;
            }
            // ReadLayout returns nothing for a default layout, so the map holds only those that
            // differ. When the cell is already in the map, emplace keeps the first layout and
            // reports false.
            if (layout && !layouts.emplace(LevelFile::Cell{r, c}, *layout).second) {
                Fail(at + " is listed twice");
                return;
            }
        }
    }

    void IntList(std::string_view name, std::vector<int32_t>& out,
                 std::optional<ListLayout>& layout) {
        // The items come first, since the layout is checked against out.size(). If the JSON leaves
        // the list out, that is the size of the default list.
        if (const ordered_json* v = Find(name)) {
            ReadList(*v, std::string(name), out);
        }
        if (const ordered_json* entry = FindList(name); entry && error_.empty()) {
            layout = ReadLayout(*entry, std::string(kLists) + "." + std::string(name),
                                {"capacity", "version"}, out.size());
        }
    }

private:
    // Returning null once an error is set is what turns the remaining field reads into no-ops, so
    // a visitor method needs no check of its own before it starts.
    const ordered_json* Find(std::string_view name) {
        const auto it = in_.find(std::string(name));
        return error_.empty() && it != in_.end() ? &*it : nullptr;
    }

    // Relies on FromJson having refused a "_lists" that is not an object before the visitor runs.
    const ordered_json* FindList(std::string_view name) {
        const auto lists = in_.find(std::string(kLists));
        if (!error_.empty() || lists == in_.end()) {
            return nullptr;
        }
        const auto it = lists->find(std::string(name));
        return it != lists->end() ? &*it : nullptr;
    }

    // `where` is the path used in the message, such as "moves" or "chipId[2,5]". On failure `out`
    // keeps its earlier value, but the whole level is then dropped by FromJson.
    void ReadInt(const ordered_json& v, const std::string& where, int32_t& out) {
        if (const auto i = AsInt32(v)) {
            out = *i;
        } else {
            Fail(where + " is not a whole number within Int32");
        }
    }

    void ReadBool(const ordered_json& v, const std::string& where, bool& out) {
        if (v.is_boolean()) {
            out = v.get<bool>();
        } else {
            Fail(where + " is not true or false");
        }
    }

    void ReadList(const ordered_json& v, const std::string& where, std::vector<int32_t>& out) {
        if (!v.is_array()) {
            Fail(where + " is not an array of numbers");
            return;
        }
        // Replaces the former content, defaults included, and sizes the list up front so that the
        // loop can write by index.
        out.assign(v.size(), 0);
        for (size_t i = 0; i < v.size() && error_.empty(); ++i) {
            ReadInt(v[i], where + "[" + std::to_string(i) + "]", out[i]);
        }
    }

    // Nothing when the layout is the one a list of `count` items gets anyway.
    std::optional<ListLayout> ReadLayout(const ordered_json& entry, const std::string& where,
                                         const std::set<std::string>& keys, size_t count) {
        if (!entry.is_object()) {
            Fail(where + " is not an object");
            return std::nullopt;
        }
        // The allowed keys differ by caller: entries for grid cells also carry "cell", which would
        // be an error for a plain list.
        for (const auto& [key, value] : entry.items()) {
            if (!keys.contains(key)) {
                Fail(where + " has an unknown member \"" + key + "\"");
                return std::nullopt;
            }
        }
        // Starts from the default so that a member left out keeps its usual value. By the rule in
        // LevelJson.h, five items give capacity 8 and version 5, so {"version": 11} results in
        // capacity 8 and version 11.
        ListLayout layout = ListLayout::GrownByAdd(count);
        if (entry.contains("capacity")) {
            ReadInt(entry["capacity"], where + ".capacity", layout.capacity);
        }
        if (entry.contains("version")) {
            ReadInt(entry["version"], where + ".version", layout.version);
        }
        // The sign is tested before the cast: -1 as size_t would be a huge number and would pass
        // the comparison with `count`.
        if (error_.empty() &&
            (layout.capacity < 0 || static_cast<size_t>(layout.capacity) < count)) {
            Fail(where + ".capacity " + std::to_string(layout.capacity) + " is below the " +
                 std::to_string(count) + " items of the list");
        }
        // The game would refuse the level file such a list makes, so it is never written.
        constexpr size_t kMaxValues = engine::nrbf::Limits{}.maxValues;
        if (error_.empty() && static_cast<size_t>(layout.capacity) > kMaxValues) {
            Fail(where + ".capacity " + std::to_string(layout.capacity) +
                 " is more than a level file can hold (" + std::to_string(kMaxValues) + " values)");
        }
        // Nothing is returned both for an error and for a default layout; callers tell the two
        // apart by looking at error_.
        if (!error_.empty() || layout == ListLayout::GrownByAdd(count)) {
            return std::nullopt;
        }
        return layout;
    }

    // An array of rows of equal length.
    template <class T, class ReadCell>
    void Grid(std::string_view name, Array2D<T>& out, ReadCell readCell) {
        const ordered_json* v = Find(name);
        if (!v) {
            return;
        }
        const std::string field(name);
        if (!v->is_array()) {
            Fail(field + " is not an array of rows");
            return;
        }
        const size_t rows = v->size();
        // Row 0 sets the width. If it is not an array the width is 0, and the loop below refuses
        // the grid at row 0.
        const size_t columns = rows > 0 && (*v)[0].is_array() ? (*v)[0].size() : 0;
        constexpr size_t kMaxSide = std::numeric_limits<int32_t>::max();
        // The whole shape is checked before the grid is created, so the cell loop can index every
        // row up to `columns` without further tests.
        for (size_t r = 0; r < rows; ++r) {
            if (!(*v)[r].is_array() || (*v)[r].size() != columns) {
                Fail(field + " row " + std::to_string(r) + " is not an array of " +
                     std::to_string(columns) + " cells like row 0");
                return;
            }
        }
        // Array2D takes its sides as int, so both have to fit before the casts below.
        if (rows > kMaxSide || columns > kMaxSide) {
            Fail(field + " is too large");
            return;
        }
        // The size comes from the JSON rows and not from boardDim, so a default grid may be
        // replaced by one of another size; [] gives 0 x 0.
        out = Array2D<T>(static_cast<int>(rows), static_cast<int>(columns));
        for (size_t r = 0; r < rows && error_.empty(); ++r) {
            for (size_t c = 0; c < columns && error_.empty(); ++c) {
                readCell((*v)[r][c],
                         field + "[" + std::to_string(r) + "," + std::to_string(c) + "]",
                         out(static_cast<int>(r), static_cast<int>(c)));
            }
        }
    }

    // Later messages are dropped, so the user sees the first problem and not its consequences.
    void Fail(std::string text) {
        if (error_.empty()) {
            error_ = std::move(text);
        }
    }

    // Held by reference: the JSON has to outlive the visitor.
    const ordered_json& in_;
    std::string error_;
};

// The member names of the JSON form, in file order.
class NameCollector {
public:
    std::set<std::string, std::less<>> names;

    // The parameter pack accepts and ignores whatever fields come with the name, so this visitor
    // fits the same VisitLevelFields calls as the other two without reading a value.
    template <class... Rest>
    void Int(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
    template <class... Rest>
    void Bool(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
    template <class... Rest>
    void Float(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
    template <class... Rest>
    void IntArray(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
    template <class... Rest>
    void BoolGrid(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
    template <class... Rest>
    void IntGrid(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
    template <class... Rest>
    void QueueGrid(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
    template <class... Rest>
    void IntList(std::string_view name, Rest&&...) {
        names.emplace(name);
    }
};

}  // namespace

ordered_json LevelJson::ToJson(const LevelFile& file) {
    ToJsonVisitor v;
    VisitLevelFields(v, file);
    // With no layouts to keep, the member is left out altogether instead of being written as {}.
    if (!v.lists.empty()) {
        v.out[std::string(kLists)] = std::move(v.lists);
    }
    // An empty name is not written either; FromJson would refuse it.
    if (!file.library.empty() && file.library != LevelFile::kGameLibrary) {
        v.out[std::string(kLibrary)] = file.library;
    }
    // A member of a local variable is not moved on return by itself, so without std::move the
    // whole JSON tree would be copied.
    return std::move(v.out);
}

engine::Result<LevelFile> LevelJson::FromJson(const ordered_json& json) {
    using Result = engine::Result<LevelFile>;
    if (!json.is_object()) {
        return Result::Fail("the level is not a JSON object");
    }
    // A default level is visited just to learn the field names; its values are not used.
    NameCollector known;
    LevelFile names;
    VisitLevelFields(known, names);
    // Without this check a misspelled member would go unnoticed, and its field would keep the
    // default value.
    for (const auto& [key, value] : json.items()) {
        if (!known.names.contains(key) && key != kLists && key != kLibrary) {
            return Result::Fail("unknown member \"" + key + "\"");
        }
    }
    if (json.contains(std::string(kLists))) {
        const ordered_json& lists = json[std::string(kLists)];
        if (!lists.is_object()) {
            return Result::Fail(std::string(kLists) + " is not an object");
        }
        for (const auto& [key, value] : lists.items()) {
            // These names are fixed here and not taken from the visitor. A new field with list
            // layouts has to be added, or its entry under "_lists" is refused.
            if (key != "availableChips" && key != "creatorQueue") {
                return Result::Fail(std::string(kLists) + " has an unknown member \"" + key + "\"");
            }
        }
    }

    // Read ahead of the other fields because the defaults depend on it. A missing member, a
    // fraction and a number outside Int32 all end up as nothing here.
    const auto dim = json.contains("boardDim") ? AsInt32(json["boardDim"]) : std::nullopt;
    if (!dim) {
        return Result::Fail("boardDim is missing or not a whole number");
    }
    LevelFile file;
    // Defaults for a size the board can have; any other size is refused by LevelCheck anyway,
    // and must not make us allocate its grids.
    if (*dim >= 0 && *dim <= LevelCheck::kMaxBoardDim) {
        file.level = LevelDefinition(*dim);
    }
    // Must come after the level is created: the visitor writes only the members it finds, and
    // everything else stays as set above.
    FromJsonVisitor v(json);
    VisitLevelFields(v, file);
    if (!v.error().empty()) {
        return Result::Fail(v.error());
    }
    if (json.contains(std::string(kLibrary))) {
        const ordered_json& library = json[std::string(kLibrary)];
        if (!library.is_string() || library.get_ref<const std::string&>().empty()) {
            return Result::Fail(std::string(kLibrary) + " is not a library name");
        }
        file.library = library.get<std::string>();
    }
    return Result::Ok(std::move(file));
}
