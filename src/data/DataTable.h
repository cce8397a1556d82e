#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brindle {

// Raised while a table file's text is turned into rows or records; table loaders catch it,
// keep the table they had and report the failure.
class DataTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One member of a table file: its name and its cells, in file order.
struct DataTableRow {
    std::string name;
    std::vector<std::string> cells;
};

// The cell conversions and the file reader shared by every data and text table.
// A table file is one JSON object whose members are arrays of strings; member order carries
// meaning, so rows come back in the order in which they stand in the text.
class DataTable {
public:
    // The member name of the header row.
    static constexpr std::string_view kHeaderName = "name";

    // Every member of the object, header included. Throws DataTableError when the text is not
    // a JSON object of string arrays.
    static std::vector<DataTableRow> GetJsonObject(std::string_view text);

    // The lenient cells: the shared parsers of the general helpers (0 for anything else).
    static int ParseInt(std::string_view text);
    // The same form, but anything else throws DataTableError (the game-mode table's strict columns).
    static int ParseStrictInt(std::string_view text, std::string_view column);
    static float ParseFloat(std::string_view text);
    // A kind, a colon and a number ("TROPHY:300"): the lenient integer of the piece after the
    // first colon; 0 when the cell has no colon.
    static int ParseKindNumber(std::string_view text);

    // Checks the cell count of a row before a record is built from it.
    static void RequireCells(std::span<const std::string> cells, size_t count, std::string_view record);
};

} // namespace Brindle
