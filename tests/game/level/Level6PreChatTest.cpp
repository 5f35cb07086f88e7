// Level 6's pre-chat step: two pictures above the win chat, run from the
// "Win" scene after the level scene has gone.

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/LayerMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/ChatModal.h"
#include "game/levels/Level_6.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using level_testing::LevelSceneFixture;

// StaticDTO outlives scenes, which is how a step stored by a level can run in the Win scene. It is
// also why the fixture clears it before and after each test.
class Level6PreChatTest : public LevelSceneFixture {
  protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        StaticDTO::ResetForTests();
    }
    // The stored step keeps a hold on level 6's definition, so it is dropped before the base
    // fixture takes the scenes down.
    void TearDown() override {
        StaticDTO::ResetForTests();
        LevelSceneFixture::TearDown();
    }

    // A "Win" scene with a chat dialogue whose messages container already
    // holds one bubble; returns the dialogue.
    ChatModal* LoadWinSceneWithChat() {
        engine::SceneManager::RegisterScene("Win", [](engine::Scene& scene) {
            engine::GameObject* canvas = engine::CreateUIObject(scene, "Canvas");
            engine::GameObject* modal =
                engine::CreateUIObject(scene, "ChatModal", &canvas->GetTransform());
            auto* chat = modal->AddComponent<ChatModal>();
            engine::GameObject* content =
                engine::CreateUIObject(scene, "Content", &modal->GetTransform());
            // This bubble takes child index 0, so the checks can tell whether pictures are added
            // after existing messages.
            engine::CreateUIObject(scene, "Bubble", &content->GetTransform());
            chat->SetMessagesContainer(content);
        });
        LoadNow("Win");
        // Looked up by path in the active scene, because the builder captures nothing and cannot
        // hand the component out.
        return engine::SceneManager::GetActiveScene()
            ->FindByPath("Canvas/ChatModal")
            ->GetComponent<ChatModal>();
    }

    // Expects the bubble at index 0 and then the given number of picture boxes, so two containers
    // mean three children. A failed ASSERT leaves only this helper, and the calling test carries
    // on.
    static void ExpectPictures(ChatModal& chat, int containers, const std::string& sprite) {
        engine::Transform& content = chat.GetMessagesContainer()->GetTransform();
        ASSERT_EQ(content.GetChildCount(), 1 + containers);
        for (int i = 1; i <= containers; ++i) {
            auto* box = dynamic_cast<engine::RectTransform*>(content.GetChild(i));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetSizeDelta(), glm::vec2(150.0f, 150.0f));
            EXPECT_EQ(box->GetLocalScale(), glm::vec3(1.0f));
            EXPECT_EQ(box->GetGameObject().GetLayer(),
                      engine::LayerMask::NameToLayer(PurloCatConstants::LEVEL_MENU_LAYER));
            // Equality alone would also hold if the layer name were unknown and both sides carried
            // the same negative number.
            EXPECT_GE(box->GetGameObject().GetLayer(), 0);
            ASSERT_EQ(box->GetChildCount(), 2);
            // Offsets are measured from the box's centre. With a width of 150 the left picture
            // spans -175 to -25 and the right one 25 to 175, which leaves a gap of 50 and reaches
            // past the box's own 150.
            const float offsets[] = {-100.0f, 100.0f};
            for (int p = 0; p < 2; ++p) {
                auto* picture = dynamic_cast<engine::RectTransform*>(box->GetChild(p));
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->GetAnchoredPosition(), glm::vec2(offsets[p], 0.0f));
                EXPECT_EQ(picture->GetSizeDelta(), glm::vec2(150.0f, 150.0f));
                EXPECT_EQ(picture->GetAnchorMin(), glm::vec2(0.5f, 0.5f));
                EXPECT_EQ(picture->GetAnchorMax(), glm::vec2(0.5f, 0.5f));
                EXPECT_EQ(picture->GetPivot(), glm::vec2(0.5f, 0.5f));
                // Only the box is put on the menu layer; its pictures stay on the default one.
                EXPECT_EQ(picture->GetGameObject().GetLayer(), engine::LayerMask::DEFAULT_LAYER);
                auto* image = picture->GetGameObject().GetComponent<engine::Image>();
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->GetSprite(), sprite);
            }
        }
    }
};

// Level 5 has to come first: once level 6 has stored its step, an empty slot could no longer be
// shown.
TEST_F(Level6PreChatTest, OnlyLevel6StoresAStep) {
    LoadLevel(5)->SetChatPreOperation();
    EXPECT_FALSE(StaticDTO::GetPreChatOperation());
    LoadLevel(6)->SetChatPreOperation();
    EXPECT_TRUE(StaticDTO::GetPreChatOperation());
}

TEST_F(Level6PreChatTest, AddsOneContainerWithTwoPicturesAfterTheLevelSceneIsGone) {
    // A scene of its own gives this Level_6 a distinctive sprite name, so finding that name later
    // proves the step used this very instance.
    engine::SceneManager::RegisterScene("Level (6)", [](engine::Scene& scene) {
        auto* level = scene.CreateGameObject("Level")->AddComponent<Level_6>();
        level->SetSprite("stickerOfTheScene");
    });
    LoadNow("Level (6)");
    Level::GetSingleton()->SetChatPreOperation();
    // Another level takes over the singleton: the stored step keeps its own
    // hold on level 6's definition.
    ASSERT_EQ(LoadLevel(7)->GetLevel(), 7);

    ChatModal* chat = LoadWinSceneWithChat();
    ASSERT_NE(chat, nullptr);
    // One copy of the step is run twice, so it must not be used up by its first call. The children
    // go from 1 to 2 and then to 3.
    const StaticDTO::PreChatOperation step = StaticDTO::GetPreChatOperation();
    ASSERT_TRUE(step);
    step(*chat);
    ExpectPictures(*chat, 1, "stickerOfTheScene");
    // Each run adds a fresh container.
    step(*chat);
    ExpectPictures(*chat, 2, "stickerOfTheScene");
}

// With no container set, the step has to return without creating anything.
TEST_F(Level6PreChatTest, ChatWithoutMessagesContainerIsLeftAlone) {
    LoadLevel(6)->SetChatPreOperation();
    engine::SceneManager::RegisterScene("Win", [](engine::Scene& scene) {
        engine::CreateUIObject(scene, "ChatModal")->AddComponent<ChatModal>();
    });
    LoadNow("Win");
    auto* chat =
        engine::SceneManager::GetActiveScene()->FindByPath("ChatModal")->GetComponent<ChatModal>();
    StaticDTO::GetPreChatOperation()(*chat);
    // The dialogue is the only root object, so a second one would mean that the step had left a
    // picture box behind without a parent.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(), 1u);
}

}  // namespace
