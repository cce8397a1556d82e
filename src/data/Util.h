#pragma once

#include "base/Text.h"
#include "data/PlatformBridge.h"
#include "platform/engine/Math.h"

#include <nlohmann/ordered_map.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brindle::Platform {
class GameObject;
class Label;
} // namespace Brindle::Platform

namespace Brindle {

// 8-bit RGBA colour as parsed from hex text.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
    Platform::Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
};

// Name table of an enum for ParseEnum / GetRandomEnum. An enum opts in by declaring, in its own
// namespace, `std::span<const EnumMember<E>> EnumMembers(E)` listing every member.
template <typename E>
struct EnumMember {
    std::string_view name;
    E value;
};

// Insertion-ordered text map: DictionaryToString writes entries in the order they were added.
using StringDictionary = nlohmann::ordered_map<std::string, std::string>;

// Static toolbox shared by every subsystem. Texts are UTF-8; "characters" are counted the way the
// game has always counted them (UTF-16 units) where a rule says so. Main thread only: IntToString
// shares one buffer.
class Util {
public:
    static constexpr int NICKNAME_LENGTH_LIMIT = 12;
    static constexpr int GUILD_NAME_LENGTH_LIMIT = 10;
    static constexpr int GUILD_DESC_LENGTH_LIMIT = 50;

    // --- parsing: anything that is not a number reads as 0 ---------------------------------
    // Decimal with optional sign and surrounding white space; locale-independent ("1.5" is 1.5
    // everywhere); out-of-range and non-finite values read as 0.
    static int ParseInt(std::string_view text);
    static std::int64_t ParseLong(std::string_view text);
    static float ParseFloat(std::string_view text);
    static double ParseDouble(std::string_view text);

    template <typename E>
    static E ParseEnum(std::string_view text, E defaultValue) {
        for (const auto& member : EnumMembers(E{})) {
            if (member.name == text) return member.value;
        }
        return defaultValue;
    }

    // Every piece between separators, empty ones included ("a,,b" gives "a", "", "b"; "" gives "").
    static std::vector<std::string_view> SplitView(std::string_view text, char separator) {
        return Base::SplitText(text, separator);
    }

    static StringDictionary StringToDictionary(std::string_view text);
    // A repeated key keeps its first value.
    static StringDictionary StringToDictionary(std::string_view text, char setSeparator, char keyValueSeparator);

    template <typename Map>
    static std::string DictionaryToString(const Map& map) {
        if (map.empty()) return "0";
        std::string out;
        for (const auto& [key, value] : map) {
            out += ToText(key);
            out += '#';
            out += ToText(value);
            out += ';';
        }
        out.pop_back();
        return out;
    }

    static int RemoveStringNameToInt(std::string_view id);

    // --- number and rank formatting ------------------------------------------------------------
    // Thousands separated by ",", no decimals (halves round away from zero).
    static std::string GetCommaString(int value);
    static std::string GetCommaString(std::int64_t value);
    static std::string GetCommaString(float value);
    static std::string GetCommaString(double value);
    static std::string GetCommaCashString(std::string_view text);
    static std::string GetSimpleIntString(int value);
    static std::string IntToString(int value);
    static std::string GetRankingText(int rank);
    static std::string GetShortString(std::string_view text, int limit, std::string_view suffix);

    // --- texts and tags ------------------------------------------------------------------------
    static std::string AddTagText(std::string_view text);
    // Outside text (a chat line, a nickname) inside a label's rich text: shown as written, its tags
    // not read ("<noparse>" ... "</noparse>", with a closing tag in the text split apart).
    static std::string NoParseText(std::string_view text);
    static std::string GetGuildChatTimeString(std::int64_t seconds);
    // Shortens the name shown in the label with "..." until the label's width fits the limit.
    static void ResizeNickName(Platform::Label* label, std::string_view nickname, float widthLimit);
    static int GetStringLength(std::string_view text);
    static std::string GetNicknameString(std::string_view text);
    static std::string GetValidNickname(std::string_view text);
    static std::string GetInvalidNickname(std::string_view text);
    static bool IsValidNickname(std::string_view text);
    static std::string GetValidChatInput(std::string_view text);
    static std::string GetInvalidChatInput(std::string_view text);
    static bool IsValidChatInput(std::string_view text);
    static bool IsJapaneseString(std::string_view text);
    static bool IsKoreanString(std::string_view text);
    static std::string RemoveBBCodeString(std::string_view text);
    // Invalid UTF-8 (the counterpart of unpaired surrogates) becomes U+FFFD.
    static std::string ConvertSafeString(std::string_view text);

    // --- time ----------------------------------------------------------------------------------
    // Server time of a stored second count: the epoch + 9 hours + seconds.
    static std::chrono::sys_seconds GetDateTime(std::int64_t seconds);
    // Deadline of a span: its whole seconds + the whole seconds since start-up.
    static std::int64_t GetLeftSecFromTimeSpan(std::chrono::duration<double> span);

    // --- colour --------------------------------------------------------------------------------
    static Color32 HexToColor(std::string_view text);

    // --- developer log -------------------------------------------------------------------------
    // With a colour ("ff0000"), the line is wrapped in a rich-text colour tag.
    static void Log(std::string_view text, std::string_view colour = {});
    static void LogError(std::string_view text);
    static void LogWarning(std::string_view text);
    // "{0}", "{1}" ... are replaced by the arguments by index; a placeholder without an argument
    // stays as written (Base::FillPlaceholders with PlaceholderMiss::Keep).
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Log(FormatText(format, {ToText(args)...}));
    }
    static std::string FormatText(std::string_view format, const std::vector<std::string>& args);

    // --- screen --------------------------------------------------------------------------------
    // How much narrower than 9:16 (width) or longer than 16:9 (height) the screen is; at least 1.
    static float GetScreenWidthRateFromDefault();
    static float GetScreenHeightRateFromDefault();
    // Puts the object and all its descendants' renderers on the named sorting layer, depth first.
    static void ChangeLayersRecursively(Platform::GameObject* object, std::string_view layerName);

    // --- collections ---------------------------------------------------------------------------
    // Same object, or equal length and bytes; false when exactly one is missing.
    static bool ByteEquals(const std::vector<std::uint8_t>* a, const std::vector<std::uint8_t>* b);

    // count random swaps of two uniformly drawn positions (not a Fisher-Yates shuffle).
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int a = PlatformBridge::RandomRange(0, count);
            const int b = PlatformBridge::RandomRange(0, count);
            std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
        }
    }

    // A member drawn uniformly from positions startIdx .. count - 1 of the members in value order;
    // the first member when that range is empty.
    template <typename E>
    static E GetRandomEnum(int startIdx) {
        std::vector<E> values;
        for (const auto& member : EnumMembers(E{})) values.push_back(member.value);
        std::sort(values.begin(), values.end());
        if (values.empty()) return E{};
        if (startIdx < 0) startIdx = 0;
        const int count = static_cast<int>(values.size());
        if (startIdx >= count) return values.front();
        return values[static_cast<std::size_t>(PlatformBridge::RandomRange(startIdx, count))];
    }

    // Shared digit buffer of IntToString.
    static std::string returnStrBld;
    static const std::array<std::string_view, 10> numbers;
    static std::array<int, 10> intValues;
    static int intValuesMaxIndex;

private:
    template <typename T>
    static std::string ToText(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(v));
        } else {
            return std::to_string(v);
        }
    }
};

} // namespace Brindle
