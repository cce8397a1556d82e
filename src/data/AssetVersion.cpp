/*
 * Turns a JSON text into an AssetVersion and answers lookups on it. Parsing is all or nothing: the
 * caller gets a complete value or nullopt. To go from an asset to its bundle's data, GetBundleName
 * maps the asset name to a bundle name, which GetBundleData then looks up in the bundle list.
 */
#include "data/AssetVersion.h"

#include <nlohmann/json.hpp>

namespace Brindle {

namespace {

using Json = nlohmann::ordered_json;

// A missing or null key leaves the list as it was. A value that is not an array of strings throws,
// and FromJson catches it.
void ReadStrings(const Json& doc, const char* key, std::vector<std::string>& out) {
    if (auto it = doc.find(key); it != doc.end() && !it->is_null()) out = it->get<std::vector<std::string>>();
}

void ReadMovies(const Json& doc, const char* key, std::vector<AssetVersion::MovieFileInfo>& out) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return;
    for (const Json& m : *it) {
        AssetVersion::MovieFileInfo info;
        // The defaults stand in for missing keys only: an entry with just a fileName gets size 0
        // and downloaded false, while a value of the wrong type throws.
        info.fileName = m.value("fileName", std::string());
        info.fileSize = m.value("fileSize", std::int64_t{0});
        info.downloaded = m.value("downloaded", false);
        out.push_back(std::move(info));
    }
}

} // namespace

std::optional<AssetVersion> AssetVersion::FromJson(std::string_view text) {
    // With exceptions turned off here, bad syntax gives a discarded value, which the next line
    // rejects along with a top level that is not an object.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    try {
        AssetVersion v;
        if (auto it = doc.find("bundle"); it != doc.end() && !it->is_null()) {
            for (auto b = it->begin(); b != it->end(); ++b) {
                BundleData data;
                data.version = b->value("version", 0);
                data.size = b->value("size", 0);
                if (auto dep = b->find("dep"); dep != b->end() && !dep->is_null()) {
                    data.dep = dep->get<std::vector<std::string>>();
                }
                // The ordered JSON type iterates keys as they stand in the text, so the bundle
                // list keeps that order.
                v.bundle.emplace_back(b.key(), std::move(data));
            }
        }
        if (auto it = doc.find("bundleLink"); it != doc.end() && !it->is_null()) {
            for (auto l = it->begin(); l != it->end(); ++l) v.bundleLink.emplace(l.key(), l->get<std::string>());
        }
        ReadStrings(doc, "lobbyAudioList", v.lobbyAudioList);
        ReadStrings(doc, "gamePlayAudioList", v.gamePlayAudioList);
        ReadStrings(doc, "storyAudioList", v.storyAudioList);
        ReadStrings(doc, "champAudioList", v.champAudioList);
        ReadStrings(doc, "guild1AudioList", v.guild1AudioList);
        ReadStrings(doc, "bossCommonAudioList", v.bossCommonAudioList);
        ReadStrings(doc, "bossAAudioList", v.bossAAudioList);
        ReadStrings(doc, "bossBAudioList", v.bossBAudioList);
        ReadStrings(doc, "bossCAudioList", v.bossCAudioList);
        ReadStrings(doc, "bossDAudioList", v.bossDAudioList);
        ReadStrings(doc, "bossEAudioList", v.bossEAudioList);
        ReadStrings(doc, "bossFAudioList", v.bossFAudioList);
        ReadStrings(doc, "voices", v.voices);
        ReadMovies(doc, "movieFileList", v.movieFileList);
        ReadMovies(doc, "adMovieFileList", v.adMovieFileList);
        ReadStrings(doc, "nationUrlList", v.nationUrlList);
        // Unlike the lists above, a null here is a type error and fails the whole parse; only a
        // missing key gives the default.
        v.movieOpening = doc.value("movieOpening", std::string());
        v.movieOpeningSize = doc.value("movieOpeningSize", 0);
        return v;
    } catch (const Json::exception&) {
        // The partly filled value is dropped, so no caller sees half a document.
        return std::nullopt;
    }
}

bool AssetVersion::IsAssetBundle(std::string_view assetName) const { return bundleLink.contains(assetName); }

// An asset without a link gives an empty string; IsAssetBundle tells the two cases apart.
std::string AssetVersion::GetBundleName(std::string_view assetName) const {
    auto it = bundleLink.find(assetName);
    return it == bundleLink.end() ? std::string() : it->second;
}

// Scans in list order and returns the first match, or null. The pointer leads into this object's
// own list, so it must not be used after the list changes or the AssetVersion is gone.
const BundleData* AssetVersion::GetBundleData(std::string_view bundleName) const {
    for (const auto& [name, data] : bundle) {
        if (name == bundleName) return &data;
    }
    return nullptr;
}

} // namespace Brindle
