#pragma once
// The small portrait of a player. A picture value is a photo address (contains "http"), a character
// or costume identifier (starts with "C", shown as that character's face over a disc of the
// character's colour) or the name of a built-in dummy picture. Callers pass "C001_C1" for a player
// without a picture.
#include <memory>
#include <string>
#include <string_view>

#include "data/PhotoDownloadManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

// The photo widget of a face: fetches a photo through the photo cache and shows it as a face. The
// lobby's photo widget derives from it; this one keeps the delivered picture for the backend.
class FacePhotoLoader : public Platform::Behaviour {
public:
    using OnCompleteDownload = PhotoDownloadObject::OnCompleteDownload;
    using OnErrorDownload = PhotoDownloadObject::OnErrorDownload;

    std::shared_ptr<const Texture2D> photo;  // the picture shown
    int fixedWidth = 0, fixedHeight = 0;

    // Starts the download; the returned object's completion may be cleared to drop a late photo.
    // Null when the photo came at once or could not be fetched (onError has then run).
    virtual std::shared_ptr<PhotoDownloadObject> InitFace(const std::string& url, int fixedImgWidth, int fixedImgHeight,
                                                          OnCompleteDownload onComplete, OnErrorDownload onError,
                                                          bool isGrayScale);
};

class UIFace : public Platform::Behaviour {
public:
    Platform::Ref<FacePhotoLoader> uiPhoto;
    Platform::Ref<Platform::Image> imgPhoto;
    Platform::Ref<Platform::Image> imgPhotoBG;
    int downPhotoWIdth = 58, downPhotoHeight = 58;
    static const Platform::Color colorChar1, colorChar2, colorChar3, colorChar4, colorChar5;
    std::shared_ptr<PhotoDownloadObject> photoDownloadObject;

    // userID is not used.
    void SetData(const std::string& photoUrl, const std::string& userID, bool isGrayScale);
    void Init();  // hides the photo widget and the disc
    static Platform::Color GetBGColor(std::string_view photo);
    void OnErrorDownloadFace();
    void OnSuccessDownloadFace() { photoDownloadObject.reset(); }

    static void Build(Platform::GameObject& root) { BuildAs<UIFace, FacePhotoLoader>(root); }
    // The face's parts on the root, with a face and a photo widget of the caller's kinds.
    template <class Face, class Loader> static Face* BuildAs(Platform::GameObject& root);
};

template <class Face, class Loader> Face* UIFace::BuildAs(Platform::GameObject& root) {
    root.AddComponent<Platform::RectTransform>()->sizeDelta = {64, 64};
    auto* face = root.AddComponent<Face>();
    auto child = [&root](const char* name) {
        Platform::GameObject* o = root.AddChild(name);
        o->AddComponent<Platform::RectTransform>()->SetStretch();
        return o;
    };
    face->imgPhotoBG = child("imgPhotoBG")->template AddComponent<Platform::Image>();
    face->imgPhoto = child("imgPhoto")->template AddComponent<Platform::Image>();
    Platform::GameObject* photo = child("uiPhoto");
    photo->AddComponent<Platform::Image>();
    face->uiPhoto = photo->AddComponent<Loader>();
    face->Init();
    return face;
}

}  // namespace Brindle
