/*
 * Turns table text into rows in file order and converts single cells to numbers. The structure is
 * checked strictly and fails with DataTableError, while ParseInt, ParseFloat and ParseKindNumber
 * are lenient, so a bad number cell does not cost the whole table.
 */
#include "data/DataTable.h"

#include "data/Util.h"

#include "base/Numbers.h"

#include <nlohmann/json.hpp>

namespace Brindle {

std::vector<DataTableRow> DataTable::GetJsonObject(std::string_view text) {
    // The ordered variant keeps member order, which plain json would sort by key; false turns a
    // syntax error into a discarded value instead of a library exception.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw DataTableError("table text is not JSON");
    if (!doc.is_object()) throw DataTableError("table text is not a JSON object");
    std::vector<DataTableRow> rows;
    rows.reserve(doc.size());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_array()) throw DataTableError("member \"" + it.key() + "\" is not an array");
        DataTableRow row{it.key(), {}};
        row.cells.reserve(it.value().size());
        for (const auto& cell : it.value()) {
            if (!cell.is_string()) throw DataTableError("member \"" + it.key() + "\" holds a cell that is not a string");
            row.cells.push_back(cell.get<std::string>());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int DataTable::ParseInt(std::string_view text) { return Util::ParseInt(text); }

int DataTable::ParseStrictInt(std::string_view text, std::string_view column) {
    if (auto value = Base::TryParseInt(text)) return *value;
    throw DataTableError(std::string(column) + " is not an integer: \"" + std::string(text) + "\"");
}

float DataTable::ParseFloat(std::string_view text) { return Util::ParseFloat(text); }

int DataTable::ParseKindNumber(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return 0;
    std::string_view rest = text.substr(colon + 1);
    // "TROPHY:300:x" gives "300"; without a second colon find returns npos and substr keeps the
    // whole rest.
    return ParseInt(rest.substr(0, rest.find(':')));
}

void DataTable::RequireCells(std::span<const std::string> cells, size_t count, std::string_view record) {
    // Record constructors index cells unchecked after this call; a row that is too long is refused
    // as well as one too short.
    if (cells.size() != count) {
        throw DataTableError(std::string(record) + " needs " + std::to_string(count) + " cells, the row has " +
                             std::to_string(cells.size()));
    }
}

} // namespace Brindle
