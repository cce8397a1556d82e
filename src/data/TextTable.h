#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brindle {

// Texts of one language by id, in the order in which they were added (random nicknames and
// the id searches walk that order).
class TextTable {
public:
    // Adds the text unless the id is present already; the first text of an id wins.
    bool Add(std::string id, std::string text);
    const std::string* Find(std::string_view id) const;
    std::string* Find(std::string_view id);
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

// The tables of one kind, by language code.
using TextTableSet = std::map<std::string, std::shared_ptr<TextTable>, std::less<>>;

} // namespace Brindle
