#pragma once
// One dealer character behind the tray, owned by DealerControl (which of the two works follows
// the shift). It drives its Animator (the clips of the "Dealer" controller: greeting, bell, bet,
// dice, results, the shift change walks and the show gestures), its head and eyes' look-at, the
// body's turn towards the winning side, the shout sign, the emotion bubbles, the bell, the hair
// and the lotto ball in its hand. The clips call the OnEvent* methods by name.
//
// The character is drawn in 2D: the body turn about the vertical axis narrows the body as a flat
// figure turning would, the look-at moves the head, and the layers' weights are overlays' alphas.
// `szSkin` names the character's pictures: sprites and clip players whose names start with
// "Skin_" take the skin's name instead ("Skin_Head" becomes "Dealer0_Head").
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class DealerControl;
class LottoBall;
namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
class LookAt;
} // namespace engine::anim
namespace engine::ui {
class Label;
class TweenRotation;
} // namespace engine::ui

class Dealer : public engine::Component {
public:
    using GameObjectRef = engine::Handle<engine::GameObject>;
    struct cMain {
        GameObjectRef objDoubleChance;          // the shout sign
        std::vector<GameObjectRef> objEmotions; // emotion n at index n - 1
        GameObjectRef objBell;
        GameObjectRef objBellStick;
    };

    static constexpr float kBodyRest = 180;
    static constexpr float kEmotionSeconds = 5;
    static constexpr const char* kEmotionLayer = "Emotion";
    static constexpr int kBellLayer = 4;

    // Scene value: the picture set of this character.
    std::string szSkin = "Dealer0";

    engine::Handle<engine::anim::LookAt> m_LookAt;
    GameObjectRef transLookDefault;
    GameObjectRef transEyeL;
    std::vector<GameObjectRef> objHairs;
    cMain m_Main;
    engine::Handle<LottoBall> m_LottoBall;
    engine::Handle<engine::anim::Animator> m_aniDealer;
    engine::Handle<engine::ui::TweenRotation> m_twBody;
    engine::Handle<DealerControl> m_Control;
    float m_fBlendSpeedOrigin = 0;
    bool m_bChangeIn = false;
    engine::Handle<engine::ui::Label> m_tmpShout;
    std::string m_szTempShoutMsg;
    float m_fLookAt = 0;
    std::string m_szPlaySubAniName;

    // Finds the character's parts (once; DealerControl may ask before the creation step).
    void Init();

    void Show();
    void Hide();
    void SetParent(DealerControl* control);
    void PlayAni(const std::string& szTrigger);
    void Play_Bet(bool bLookAround);
    void Play_Change(bool bChangeIn);
    void DoubleChance(const std::string& szMsg);
    void Emotion(const std::string& szMsg);
    void SetRotateBody(int nBalance);
    void ResetRotateBody();
    void LookAtOnLocal(glm::vec3 pos, float fSpeed, float fSeconds);
    void LookByUser(glm::vec3 pos);
    void LookNormal(glm::vec3 pos);
    void LookAtOff();
    void Update_Eye();
    void ChangeHair();

    // Animation events.
    void OnEventBell(int n);
    void OnEventHand(float f);
    void OnEventDouble(int n);
    void OnEventFacial(float f);
    void OnEventBall(int n);
    void OnEventChange(int n);

    // The body's angle about the vertical axis now, and the one its turn ends on.
    float BodyAngle() const;
    float BodyTarget() const { return m_fBodyTo; }
    // The emotion shown now (0: none).
    int ShownEmotion() const { return m_nEmotion; }
    // The body's place (its resting place unless a show moved it).
    engine::GameObject* Body() const { return m_objBody.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BindEvents();
    void TurnBody(float fTo);
    void EndEmotion();

    bool m_bInit = false;
    GameObjectRef m_objBody; // what the turn and the walks move
    GameObjectRef m_objTurn; // carries the turn tween
    glm::vec3 m_vBodyHome{0.0f};
    float m_fBodyTo = kBodyRest;
    int m_nEmotion = 0;
    unsigned m_nEmotionToken = 0;
};
