#include "data/DataTable.h"

#include "data/Util.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Brindle {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

std::vector<DataTableRow> DataTable::GetJsonObject(std::string_view text) {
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

std::optional<int> DataTable::TryParseInt(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int DataTable::ParseInt(std::string_view text) { return Util::ParseInt(text); }

int DataTable::ParseStrictInt(std::string_view text, std::string_view column) {
    if (auto value = TryParseInt(text)) return *value;
    throw DataTableError(std::string(column) + " is not an integer: \"" + std::string(text) + "\"");
}

float DataTable::ParseFloat(std::string_view text) { return Util::ParseFloat(text); }

int DataTable::ParseKindNumber(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return 0;
    std::string_view rest = text.substr(colon + 1);
    return ParseInt(rest.substr(0, rest.find(':')));
}

void DataTable::RequireCells(std::span<const std::string> cells, size_t count, std::string_view record) {
    if (cells.size() != count) {
        throw DataTableError(std::string(record) + " needs " + std::to_string(count) + " cells, the row has " +
                             std::to_string(cells.size()));
    }
}

} // namespace Brindle
