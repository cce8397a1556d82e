/*
 * Fills a player portrait from a picture value. SetData first silences the download still held and
 * hides the photo widget and the disc. It then either puts a built-in sprite on the face at once
 * or hands an address to FacePhotoLoader, which asks the photo manager and sets the result on its
 * own object's image. The face keeps the returned download object so that the next SetData can
 * detach it, and a failure comes back through OnErrorDownloadFace.
 */
#include "ui/UIFace.h"

#include "data/ResourceManager.h"
#include "data/Util.h"
#include "platform/engine/Log.h"

namespace Brindle {

using namespace Platform;

namespace {

Color Hex(const char* hex) { return Util::HexToColor(hex).ToColor(); }

// Works on a copy because the texture is const and shared with its other holders. A null texture
// passes through.
std::shared_ptr<const Texture2D> Grey(const std::shared_ptr<const Texture2D>& texture) {
    if (!texture) return texture;
    auto grey = std::make_shared<Texture2D>(*texture);
    // Four bytes per pixel; the fourth is left as it was, and the bound stops before an incomplete
    // last pixel.
    for (std::size_t i = 0; i + 3 < grey->pixels.size(); i += 4) {
        // The weights add up to 1000 and the 500 rounds to nearest, so the result fits a byte:
        // white gives 255500 / 1000 = 255, pure red 76745 / 1000 = 76.
        const auto y = static_cast<std::uint8_t>(
            (299 * grey->pixels[i] + 587 * grey->pixels[i + 1] + 114 * grey->pixels[i + 2] + 500) / 1000);
        grey->pixels[i] = grey->pixels[i + 1] = grey->pixels[i + 2] = y;
    }
    return grey;
}

}  // namespace

const Color UIFace::colorChar1 = Hex("e85d5d");
const Color UIFace::colorChar2 = Hex("b27af0");
const Color UIFace::colorChar3 = Hex("9dcb3b");
const Color UIFace::colorChar4 = Hex("f0ca57");
const Color UIFace::colorChar5 = Hex("62b1ee");

std::shared_ptr<PhotoDownloadObject> FacePhotoLoader::InitFace(const std::string& url, int w, int h,
                                                               OnCompleteDownload onComplete, OnErrorDownload onError,
                                                               bool isGrayScale) {
    fixedWidth = w;
    fixedHeight = h;
    auto* manager = PhotoDownloadManager::instance;
    if (!manager) {
        Log::Warning("UIPhotoDownloader: no photo manager for " + url);
        if (onError) onError();
        return nullptr;
    }
    // The download can outlast this widget, so the callback holds a Ref and checks it instead of
    // capturing the bare pointer.
    Ref<FacePhotoLoader> self = this;
    return manager->Download(
        url, true,
        [self, isGrayScale, onComplete](std::shared_ptr<const Texture2D> texture) {
            if (auto* loader = self.get()) {
                loader->photo = isGrayScale ? Grey(texture) : texture;
                // The widget's image draws it.
                if (auto* image = loader->gameObject().GetComponent<Platform::Image>())
                    image->sprite = PhotoSprite(loader->photo, "photo");
            }
            // Runs even when the widget is gone, and receives the texture as delivered, not the
            // grey copy.
            if (onComplete) onComplete(texture);
        },
        std::move(onError));
}

void UIFace::Init() {
    if (uiPhoto) uiPhoto->gameObject().SetActive(false);
    if (imgPhotoBG) imgPhotoBG->gameObject().SetActive(false);
}

void UIFace::SetData(const std::string& photoUrl, const std::string& /*userID*/, bool isGrayScale) {
    if (photoDownloadObject) {
        // A late result of the previous value, photo or failure, must not reach this face.
        photoDownloadObject->onCompleteDownload = nullptr;
        photoDownloadObject->onErrorDownload = nullptr;
        photoDownloadObject.reset();
    }
    Init();
    if (photoUrl.empty()) return;
    if (photoUrl.find("http") == std::string::npos) {
        // Empty values have returned above, so front() has a character to read.
        if (photoUrl.front() == 'C') {
            auto sprite = ResourceManager::GetFaceImage(photoUrl);
            if (!sprite) Log::Warning("UIFace: no face sprite for " + photoUrl);
            if (imgPhoto) imgPhoto->sprite = sprite;
            if (imgPhotoBG) {
                imgPhotoBG->color = GetBGColor(photoUrl);
                imgPhotoBG->gameObject().SetActive(true);
            }
        } else if (auto sprite = ResourceManager::GetDummyProfileImage(photoUrl)) {
            if (imgPhoto) imgPhoto->sprite = sprite;
            if (imgPhotoBG) imgPhotoBG->gameObject().SetActive(true);
        }
        return;
    }
    if (!uiPhoto) return;
    uiPhoto->gameObject().SetActive(true);
    Ref<UIFace> self = this;
    // No completion is passed because the loader draws the picture itself. Without a photo manager
    // the error callback runs inside this call, before the assignment, which then stores null.
    photoDownloadObject = uiPhoto->InitFace(photoUrl, downPhotoWIdth, downPhotoHeight, nullptr,
                                            [self] {
                                                if (auto* face = self.get()) face->OnErrorDownloadFace();
                                            },
                                            isGrayScale);
}

Color UIFace::GetBGColor(std::string_view photo) {
    // Tested before the number, since 503 would fall to the default and give white.
    if (photo.find("C503") != std::string_view::npos) return colorChar3;
    if (photo.size() < 4) return Color::white();  // shorter than any character or costume identifier
    // Reads the three characters after the first: "C001_C1" gives "001", so 1 and colorChar1.
    switch (Util::ParseInt(photo.substr(1, 3))) {
    case 1: return colorChar1;
    case 2: return colorChar2;
    case 3: return colorChar3;
    case 4: return colorChar4;
    case 5: return colorChar5;
    default: return Color::white();
    }
}

void UIFace::OnErrorDownloadFace() {
    photoDownloadObject.reset();
    if (uiPhoto) uiPhoto->gameObject().SetActive(false);
}

}  // namespace Brindle
