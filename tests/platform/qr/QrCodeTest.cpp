// QR codes drawn by the real SDL renderer and read back from the frame by an independent reader.
#include <gtest/gtest.h>

#include <string>

#include "platform/qr/QrEncoder.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UISystem.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/QrDecode.h"
#include "tests/support/TestWorld.h"

namespace {

// One object carries both the encoder and the image. Encode hands its picture to the image through
// onFinished, the next frame draws it, and the tests read that frame back.
class QrCodeTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    testing_support::OffscreenRenderer off{540, 960};
    engine::ui::RawImage* image = nullptr;
    engine::qr::QrEncoder* encoder = nullptr;

    void SetUp() override {
        engine::ui::UISystem::Of(tw.world).SetRenderer(&off.renderer());
        engine::GameObject* object = tw.world.CreateObject("Qr");
        image = object->AddComponent<engine::ui::RawImage>();
        // The canvas is 1080 units wide and the output 540 pixels, so the code is drawn 320 pixels
        // wide.
        image->SetSize(640, 640);
        encoder = object->AddComponent<engine::qr::QrEncoder>();
        encoder->onFinished = [this](const engine::SurfacePtr& picture) { image->SetPicture(picture); };
    }
};

TEST_F(QrCodeTest, TheDrawnCodeReadsBackAsItsText) {
    const std::string texts[] = {
        "T1",
        R"({"type":"login","qid":"q-7f3a","gcd":"00000000-0000-0000-0000-000000000000","browser":"-","platform":"-","deviceId":"dev-1"})",
        R"({"type":"nft-minting","name":"query_id=AAE&user=%7B%22id%22%3A1%7D&hash=ab12","imageHash":"Qm1","metaHash":"Qm2","tradeId":"t-9"})",
    };
    for (const std::string& text : texts) {
        encoder->Encode(text);
        // Checked before any frame runs, so the callback must have fired inside Encode.
        ASSERT_TRUE(image->picture()) << text;
        tw.Frames(1);
        EXPECT_EQ(testing_support::DecodeQr(off.renderer()), text);
    }
}

TEST_F(QrCodeTest, ModulesSitInsideTheQuietZone) {
    const auto code = engine::qr::QrCode::Encode("hello");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size(), 21); // version 1 holds five bytes at level M
    // The three finder patterns: dark corners of 7 x 7 squares.
    EXPECT_TRUE(code->Dark(0, 0) && code->Dark(20, 0) && code->Dark(0, 20));
    // A finder pattern covers modules 0 to 6; module 7 belongs to the light separator around it.
    EXPECT_FALSE(code->Dark(7, 7));
    const engine::SurfacePtr picture = code->ToPicture(3);
    // The quiet zone counts on both sides: with 4 modules it is (21 + 8) * 3 = 87 pixels.
    EXPECT_EQ(picture->w, (21 + 2 * engine::qr::QrCode::kQuietZone) * 3);
}

TEST_F(QrCodeTest, AnUnencodableTextFinishesWithoutAPicture) {
    encoder->Encode("");
    EXPECT_FALSE(image->picture());
    // Even the lowest error correction level holds fewer than 3000 bytes, so no choice of level
    // could fit this text.
    encoder->Encode(std::string(8000, 'x')); // beyond version 40
    EXPECT_FALSE(image->picture());
    tw.Frames(1);
    // The frame is drawn with no picture set, and the reader must find no code in it.
    EXPECT_EQ(testing_support::DecodeQr(off.renderer()), std::nullopt);
}

} // namespace
