/*
 * Turns reward strings into RewardData entries and reward types into display names. GetParser cuts
 * the text at commas and hands each piece to ParsePiece, which fills an entry by the piece's kind.
 * The card types built there, such as BOOSTER_CARD_SR, are keys of GetTypeName's table, so the two
 * have to change together.
 */
#include "data/UtilReward.h"

#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"

#include <climits>
#include <cstdint>
#include <optional>

namespace Brindle {

namespace {

void LogBadPiece(std::string_view piece) {
    Util::LogError("error UtilReward:GetParser " + std::string(piece));
}

// Works in 64 bits and clamps, because overflowing a signed int is undefined: 1500000000 times 2
// gives 3000000000, which comes back as INT_MAX.
int Multiply(int count, int factor) {
    const std::int64_t product = static_cast<std::int64_t>(count) * factor;
    if (product > INT_MAX) return INT_MAX;
    if (product < INT_MIN) return INT_MIN;
    return static_cast<int>(product);
}

// The entry of one piece; nullopt when the piece gives none (logged when it is malformed).
std::optional<RewardData> ParsePiece(std::string_view piece) {
    const auto parts = Util::SplitView(piece, ':');
    const std::string_view kind = parts[0];
    // These leave unlogged and before the part count is checked, so LEAGUE or UNLOCK may carry any
    // number of values.
    if (kind.empty() || kind == "LEAGUE" || kind == "UNLOCK") return std::nullopt;
    if (parts.size() != 2) {  // a counted kind needs exactly one value
        LogBadPiece(piece);
        return std::nullopt;
    }
    const std::string_view value = parts[1];

    RewardData reward;
    struct Simple {
        std::string_view kind;
        std::string_view icon;
    };
    static constexpr Simple kSimple[] = {{"GOLD", "Icon_Gold_02_Big"},
                                         {"ENERGY", "Icon_Energy_Big"},
                                         {"DAILYBONUSTICKET", "Icon_Ticket_01_Big"},
                                         {"SUPERBONUSTICKET", "Icon_Ticket_02_Big"}};
    // The matched kind doubles as the reward type, so a new plain counted reward needs a row here
    // and one in GetTypeName.
    for (const Simple& s : kSimple) {
        if (kind != s.kind) continue;
        reward.rewardType = std::string(s.kind);
        reward.amount = Util::ParseInt(value);
        reward.icon = ResourceManager::GetIconImage(s.icon);
        return reward;
    }

    if (kind == "BOOSTER" || kind == "BOOSTER2" || kind == "BOOSTER3") {
        const auto item = Util::SplitView(value, '*');
        if (item.size() != 2 || item[0].empty()) {
            LogBadPiece(piece);
            return std::nullopt;
        }
        reward.amount = Util::ParseInt(item[1]);
        const std::string_view id = item[0];
        // The four grades become card types with a grade icon; anything else is taken as a booster
        // id, which is itself the reward type. The match is case-sensitive, so "sr" counts as an
        // id.
        if (id == "SSR" || id == "SR" || id == "R" || id == "N") {
            reward.rewardType = "BOOSTER_CARD_" + std::string(id);
            reward.icon = UtilReward::GetBoosterRewardIcon(id);
        } else {
            reward.rewardType = std::string(id);
            reward.icon = ResourceManager::GetBoosterImage(id);
        }
        // The kind's digit scales the count: BOOSTER3:R*4 yields amount 12 of BOOSTER_CARD_R.
        if (kind == "BOOSTER2") reward.amount = Multiply(reward.amount, 2);
        if (kind == "BOOSTER3") reward.amount = Multiply(reward.amount, 3);
        return reward;
    }

    if (kind == "SKILL") {
        reward.rewardType = "SKILL";
        // Value 1 gives SK001 and the text key SKILL_SK001_NAME. A value other than 1 or 2 still
        // returns a SKILL entry, with no icon or message set here.
        const char* skill = value == "1" ? "SK001" : value == "2" ? "SK006" : nullptr;
        if (skill) {
            reward.icon = ResourceManager::GetSkillImage(skill, false);
            reward.message = TextDataManager::GetText("SKILL_" + std::string(skill) + "_NAME", false);
        }
        return reward;
    }

    if (kind == "CHARACTER") {
        reward.rewardType = "CHARACTER";
        reward.icon = ResourceManager::GetFaceImage(std::string(value) + "_C1");
        // The name is optional: without a ResourceManager instance or a row for the id, the entry
        // is still returned.
        if (ResourceManager::instance) {
            if (auto row = ResourceManager::instance->GetCharacterAssetData(value)) reward.message = row->name;
        }
        return reward;
    }

    LogBadPiece(piece);
    return std::nullopt;
}

} // namespace

// Entries keep the order of the text, and repeated kinds stay separate: GOLD:1,GOLD:2 gives two
// entries, not one of 3.
std::vector<RewardData> UtilReward::GetParser(std::string_view rewardText) {
    std::vector<RewardData> rewards;
    for (std::string_view piece : Util::SplitView(rewardText, ',')) {
        if (auto reward = ParsePiece(piece)) rewards.push_back(std::move(*reward));
    }
    return rewards;
}

// Any grade other than SSR, SR or R, not just N, gets the last icon.
std::shared_ptr<const Platform::Sprite> UtilReward::GetBoosterRewardIcon(std::string_view grade) {
    const char* name = grade == "SSR" ? "Icon_Booster_05_Big"
                       : grade == "SR" ? "Icon_Booster_04_Big"
                       : grade == "R"  ? "Icon_Booster_03_Big"
                                       : "Icon_Booster_02_Big";
    return ResourceManager::GetIconImage(name);
}

std::string UtilReward::GetTypeName(std::string_view rewardType) {
    struct Name {
        std::string_view type;
        std::string_view textId;
    };
    static constexpr Name kNames[] = {{"GOLD", "TEXT_REWARD_ITEM_GOLD"},
                                      {"ENERGY", "TEXT_REWARD_ITEM_ENERGY"},
                                      {"DAILYBONUSTICKET", "TEXT_DAILY_BONUS_TICKET"},
                                      {"SUPERBONUSTICKET", "TEXT_SUPER_BONUS_TICKET"},
                                      {"BOOSTER_CARD_N", "TEXT_BOOSTER_NAME_GRADE_N"},
                                      {"BOOSTER_CARD_R", "TEXT_BOOSTER_NAME_GRADE_R"},
                                      {"BOOSTER_CARD_SR", "TEXT_BOOSTER_NAME_GRADE_SR"},
                                      {"BOOSTER_CARD_SSR", "TEXT_BOOSTER_NAME_GRADE_SSR"},
                                      {"CHARACTER", ""}};
    std::string_view textId;
    bool known = false;
    for (const Name& n : kNames) {
        if (n.type == rewardType) {
            textId = n.textId;
            known = true;
            break;
        }
    }
    // An unlisted type, such as a booster id from ParsePiece, is logged and then looked up with an
    // empty text id.
    if (!known) Util::LogError("GetTypeName " + std::string(rewardType));
    return TextDataManager::GetText(textId, true);
}

} // namespace Brindle

