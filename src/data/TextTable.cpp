/*
 * Keeps the texts in a vector for their order and maps each id to its position there.
 */
#include "data/TextTable.h"

namespace Brindle {

bool TextTable::Add(std::string id, std::string text) {
    if (index_.contains(id)) return false;
    // Must precede the append: size() is still the new entry's position and id has not been moved.
    index_.emplace(id, entries_.size());
    entries_.emplace_back(std::move(id), std::move(text));
    return true;
}

const std::string* TextTable::Find(std::string_view id) const {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

std::string* TextTable::Find(std::string_view id) {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

} // namespace Brindle
