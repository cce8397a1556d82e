/*
 * Checks how a face widget turns a picture value into a sprite on a coloured disc, a downloaded
 * photo, or no change. The fixture builds the real widget and swaps its photo loader for a fake
 * that keeps the requests and hands the failure callback back to the test. Values go in through
 * SetData, and the tests then read the sprite, the two active flags and the recorded calls. The
 * face carries its state from one value to the next, so the order of the values matters. The last
 * test keeps the real loader instead of the fake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Util.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"
#include "ui/UIFace.h"

namespace Brindle {
namespace {

using Platform::Color;
using Platform::GameObject;
using Testing::TestEngine;

// Records each download and keeps the object the face may clear.
class FakeLoader : public FacePhotoLoader {
public:
    struct Call { std::string url; int w, h; bool grey; };
    std::vector<Call> calls;
    std::shared_ptr<PhotoDownloadObject> last;
    std::shared_ptr<PhotoDownloadObject> InitFace(const std::string& url, int w, int h, OnCompleteDownload,
                                                  OnErrorDownload onError, bool grey) override {
        // The face's completion callback is left unnamed in the parameters and dropped; only the
        // failure callback is kept, so a test can fail a download but not deliver a photo through
        // the face's own callback.
        calls.push_back({url, w, h, grey});
        last = std::make_shared<PhotoDownloadObject>();
        last->url = url;
        // Both callbacks are filled so that a test can tell a cleared one from one that was never
        // set.
        last->onCompleteDownload = [this](std::shared_ptr<const Texture2D> t) { photo = t; };
        last->onErrorDownload = std::move(onError);
        return last;
    }
};

Color Hex(const char* hex) { return Util::HexToColor(hex).ToColor(); }

struct FaceFixture : ::testing::Test {
    TestEngine engine;
    UIFace* face = nullptr;
    FakeLoader* loader = nullptr;
    void SetUp() override {
        Platform::Log::SetEcho(false);
        // Sprites have to be registered before a value names them. Ccafe gets one too, so that its
        // row tests the colour rule for a non-numeric identifier and not a missing sprite.
        for (const char* id : {"C001_C1", "C503_C1", "C006_C1", "C002", "Ccafe"})
            Platform::Resources::Get().AddSprite(std::string("UIFaceResources/UIFaceCharacter/Icon_") + id);
        Platform::Resources::Get().AddSprite("UIResources/UIDummyProfile/Dummy_07");
        GameObject* o = engine.Build("Face", [](GameObject& root) {
            UIFace::Build(root);
            auto* face = root.GetComponent<UIFace>();
            GameObject* photo = &face->uiPhoto->gameObject();
            // The built loader goes first and the fake takes its place on the same object, so
            // PhotoShown still reads the object the face switches on and off.
            Platform::Destroy(face->uiPhoto.get());
            face->uiPhoto = photo->AddComponent<FakeLoader>();
        });
        face = o->GetComponent<UIFace>();
        // The cast holds only because the build step above put a FakeLoader into uiPhoto.
        loader = static_cast<FakeLoader*>(face->uiPhoto.get());
    }
    // An image without a sprite reads as an empty string, so callers need no null check.
    std::string Shown() const { return face->imgPhoto->sprite ? face->imgPhoto->sprite->name : ""; }
    bool DiscShown() const { return face->imgPhotoBG->gameObject().activeSelf(); }
    bool PhotoShown() const { return face->uiPhoto->gameObject().activeSelf(); }
};

TEST_F(FaceFixture, PictureValueDecidesWhatTheFaceShows) {
    struct Case {
        std::string value;
        std::string sprite;  // what the face image shows afterwards
        bool disc, photo;
        Color discColour;
    };
    const Color white = Color::white();
    // One face takes these rows in turn, so a row can depend on the one before: NoSuchDummy and
    // the empty value expect Dummy_07 because that row set it last, and Dummy_07 itself expects
    // the white left by Ccafe.
    const Case cases[] = {
        {"C001_C1", "Icon_C001_C1", true, false, Hex("e85d5d")},
        {"C503_C1", "Icon_C503_C1", true, false, Hex("9dcb3b")},
        {"C006_C1", "Icon_C006_C1", true, false, white},
        {"C002", "Icon_C002", true, false, Hex("b27af0")},
        {"Ccafe", "Icon_Ccafe", true, false, white},               // not a number: white
        {"Dummy_07", "Dummy_07", true, false, white},             // the disc keeps its colour
        {"NoSuchDummy", "Dummy_07", false, false, white},         // unknown: nothing more
        {"", "Dummy_07", false, false, white},                    // empty: the image keeps what it showed
        {"Chttps://cdn.example/C001_C1", "Dummy_07", false, true, white},  // an address is never a sprite
    };
    for (const Case& c : cases) {
        face->SetData(c.value, "42", false);
        EXPECT_EQ(Shown(), c.sprite) << c.value;
        EXPECT_EQ(DiscShown(), c.disc) << c.value;
        EXPECT_EQ(PhotoShown(), c.photo) << c.value;
        // The colour is compared only while the disc shows, so discColour in the last three rows
        // is not checked.
        if (c.disc) {
            EXPECT_EQ(face->imgPhotoBG->color, c.discColour) << c.value;
        }
    }
    // Nine values lead to one request, which shows that the sprite names and the unknown or empty
    // values never reach the loader.
    ASSERT_EQ(loader->calls.size(), 1u);
    EXPECT_EQ(loader->calls[0].url, "Chttps://cdn.example/C001_C1");
    EXPECT_EQ(loader->calls[0].w, 58);
    EXPECT_EQ(loader->calls[0].h, 58);
}

// C503 gives 9dcb3b as the second part here (C999_C503) and as the first part in the table above
// (C503_C1). Identifiers outside the coloured set, such as C006_C1, C000_C1 and the short C1, fall
// back to white.
TEST(FaceColour, DiscColourOfIdentifiers) {
    struct Case { const char* id; const char* hex; };
    for (Case c : {Case{"C001_C1", "e85d5d"}, Case{"C002_C3", "b27af0"}, Case{"C003", "9dcb3b"},
                   Case{"C004_C1", "f0ca57"}, Case{"C005_C2", "62b1ee"}, Case{"C999_C503", "9dcb3b"},
                   Case{"C006_C1", "ffffff"}, Case{"C000_C1", "ffffff"}, Case{"C1", "ffffff"}})
        EXPECT_EQ(UIFace::GetBGColor(c.id), Hex(c.hex)) << c.id;
}

TEST_F(FaceFixture, LatePhotoOrFailureOfAPreviousValueDoesNotReachTheFace) {
    face->SetData("https://cdn.example/1/picture", "1", true);
    EXPECT_TRUE(loader->calls.back().grey);
    // This copy keeps the first download alive after the face moves on, so its callbacks can still
    // be inspected.
    auto first = loader->last;
    face->SetData("C001_C1", "1", false);
    // An empty std::function tests false: the face has cleared both callbacks, so a late result
    // has nothing to call.
    EXPECT_FALSE(first->onCompleteDownload);
    EXPECT_FALSE(first->onErrorDownload);
    EXPECT_EQ(Shown(), "Icon_C001_C1");

    face->SetData("https://cdn.example/2/picture", "2", false);
    EXPECT_TRUE(PhotoShown());
    loader->last->onErrorDownload();  // the download failed: the photo widget hides, the image stays
    EXPECT_FALSE(PhotoShown());
    EXPECT_EQ(face->photoDownloadObject, nullptr);
    EXPECT_EQ(Shown(), "Icon_C001_C1");
}

TEST(FacePhotoLoaderTest, WithoutAPhotoManagerTheDownloadFailsAtOnce) {
    TestEngine engine;
    Platform::Log::SetEcho(false);
    GameObject* o = engine.Build("Face", UIFace::Build);
    auto* face = o->GetComponent<UIFace>();
    // No frame runs between this call and the checks, so the failure has to arrive inside SetData
    // itself.
    face->SetData("https://cdn.example/3/picture", "3", false);
    EXPECT_FALSE(face->uiPhoto->gameObject().activeSelf());
    EXPECT_EQ(face->photoDownloadObject, nullptr);
}

}  // namespace
}  // namespace Brindle
