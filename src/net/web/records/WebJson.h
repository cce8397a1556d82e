#pragma once
// JSON of the web records. A record is a plain struct with a Fields function that names each field
// under its wire key; the function is found by argument-dependent lookup and serves reading and
// writing alike:
//
//   struct P_Mission { std::string missionId; std::int64_t prog = 0; ... };
//   void Fields(auto& v, P_Mission& r) { v("missionId", r.missionId); v("prog", r.prog); ... }
//
//   std::string why;
//   std::optional<P_Mission> m = WebJson::Parse<P_Mission>(text, &why);  // nullopt: why says where
//   std::string text = WebJson::Dump(*m);
//
// Reading: a missing or null key leaves the field as a new record has it (zero, false, empty text,
// an absent optional); a value of another kind, a number outside the field's width or a fraction
// fails the whole record; keys the record does not name are ignored. Writing leaves absent
// optionals out. Nothing here throws on any input (beyond running out of memory).
//
// Field types: bool, signed integers of 8 to 64 bits, std::string, std::optional, std::vector,
// std::map and nlohmann::ordered_map keyed by text (the latter keeps the sender's order), records.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brindle::WebJson {

// Objects keep their member order, so that maps the client shows in the server's order stay in it.
using Json = nlohmann::ordered_json;

namespace detail {

struct Probe {
    template <class F> void operator()(const char*, F&) {}
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsTextMap : std::false_type {};
template <class T> struct IsTextMap<std::map<std::string, T>> : std::true_type {};
template <class T> struct IsTextMap<std::map<std::string, T, std::less<>>> : std::true_type {};
template <class T> struct IsTextMap<nlohmann::ordered_map<std::string, T>> : std::true_type {};

// "key" + the inner place of a failure: "myData.crown", "tbDatas[2].price".
inline std::string Place(std::string_view outer, const std::string& inner) {
    std::string place(outer);
    if (!inner.empty() && inner.front() != '[') place += '.';
    place += inner;
    return place;
}

} // namespace detail

template <class T>
concept Record = std::is_class_v<T> && requires(detail::Probe& probe, T& record) { Fields(probe, record); };

template <class T> bool Read(const Json& json, T& out, std::string& where);
template <class T> Json Write(const T& value);

// Reads the named fields of one record from a JSON object.
class Reader {
public:
    explicit Reader(const Json::object_t& object) : object_(object) {}

    template <class F> void operator()(const char* key, F& field) {
        if (!ok_) return;
        const Json* value = Find(key);
        if (!value || value->is_null()) return;
        std::string inner;
        if (!Read(*value, field, inner)) {
            ok_ = false;
            where_ = detail::Place(key, inner);
        }
    }

    bool ok() const { return ok_; }
    const std::string& where() const { return where_; }

private:
    // Senders usually list the keys in the record's order: the member after the last one found
    // is tried first, so a whole record reads in one pass.
    const Json* Find(std::string_view key) {
        const std::size_t n = object_.size();
        if (next_ < n && (object_.begin() + static_cast<std::ptrdiff_t>(next_))->first == key) {
            return &(object_.begin() + static_cast<std::ptrdiff_t>(next_++))->second;
        }
        for (std::size_t i = 0; i < n; ++i) {
            auto it = object_.begin() + static_cast<std::ptrdiff_t>(i);
            if (it->first == key) {
                next_ = i + 1;
                return &it->second;
            }
        }
        return nullptr;
    }

    const Json::object_t& object_;
    std::size_t next_ = 0;
    bool ok_ = true;
    std::string where_;
};

// Writes the named fields of one record into a JSON object, in the record's order.
class Writer {
public:
    template <class F> void operator()(const char* key, const F& field) {
        if constexpr (detail::IsOptional<F>::value) {
            if (!field) return;
        }
        object_.emplace_back(key, Write(field));
    }
    Json Take() { return Json(std::move(object_)); }

private:
    Json::object_t object_;
};

template <class T> bool Read(const Json& json, T& out, std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        const auto* b = json.get_ptr<const Json::boolean_t*>();
        if (!b) return false;
        out = *b;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::is_signed_v<T>, "web records hold signed numbers");
        std::int64_t value = 0;
        // Unsigned first: the signed accessor also answers for unsigned numbers, reinterpreting them.
        if (json.is_number_unsigned()) {
            const auto u = *json.get_ptr<const Json::number_unsigned_t*>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
            value = static_cast<std::int64_t>(u);
        } else if (json.is_number_integer()) {
            value = *json.get_ptr<const Json::number_integer_t*>();
        } else {
            return false;
        }
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        const auto* s = json.get_ptr<const Json::string_t*>();
        if (!s) return false;
        out = *s;
        return true;
    } else if constexpr (detail::IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!Read(json, value, where)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        const auto* array = json.get_ptr<const Json::array_t*>();
        if (!array) return false;
        T list;
        list.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            typename T::value_type item{};
            std::string inner;
            if (!Read((*array)[i], item, inner)) {
                where = detail::Place("[" + std::to_string(i) + "]", inner);
                return false;
            }
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (detail::IsTextMap<T>::value) {
        const auto* object = json.get_ptr<const Json::object_t*>();
        if (!object) return false;
        T map;
        for (const auto& [key, value] : *object) {
            typename T::mapped_type item{};
            std::string inner;
            if (!Read(value, item, inner)) {
                where = detail::Place("[\"" + key + "\"]", inner);
                return false;
            }
            map.emplace(key, std::move(item));
        }
        out = std::move(map);
        return true;
    } else if constexpr (Record<T>) {
        const auto* object = json.get_ptr<const Json::object_t*>();
        if (!object) return false;
        Reader reader(*object);
        Fields(reader, out);
        if (!reader.ok()) where = reader.where();
        return reader.ok();
    } else {
        static_assert(!sizeof(T), "no JSON form for this field type");
        return false;
    }
}

template <class T> Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_integral_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (detail::IsVector<T>::value) {
        Json::array_t array;
        array.reserve(value.size());
        for (const auto& item : value) array.push_back(Write(item));
        return Json(std::move(array));
    } else if constexpr (detail::IsTextMap<T>::value) {
        Json::object_t object;
        for (const auto& [key, item] : value) object.emplace_back(key, Write(item));
        return Json(std::move(object));
    } else if constexpr (Record<T>) {
        Writer writer;
        // Fields takes the record by non-const reference for reading; the writer only reads it.
        Fields(writer, const_cast<T&>(value));
        return writer.Take();
    } else {
        static_assert(!sizeof(T), "no JSON form for this field type");
        return {};
    }
}

// JSON text without throwing: text that is not UTF-8 is written with replacement characters.
inline std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }
template <Record T> std::string Dump(const T& record) { return Dump(Write(record)); }

// Parses JSON text without throwing; a discarded value when the text is not JSON.
inline Json ParseJson(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

template <Record T> std::optional<T> Read(const Json& json, std::string* why = nullptr) {
    T record{};
    std::string where;
    if (json.is_discarded()) {
        if (why) *why = "not JSON";
        return std::nullopt;
    }
    if (!Read(json, record, where)) {
        if (why) *why = where.empty() ? "not an object" : "bad value at " + where;
        return std::nullopt;
    }
    return record;
}

template <Record T> std::optional<T> Parse(std::string_view text, std::string* why = nullptr) {
    return Read<T>(ParseJson(text), why);
}

} // namespace Brindle::WebJson
