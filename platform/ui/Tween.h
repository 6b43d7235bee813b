#pragma once
// Tweens: a component that moves one property of its object (or of a widget on it) from `from`
// to `to` over `duration` seconds of game time, after `delay`, along a curve. A Once tween ends
// at its end value, raises onFinished and switches itself off; Loop starts over; PingPong goes
// back and forth. PlayForward and PlayReverse set the direction and switch the tween on;
// ResetToBeginning puts it back at the start of its direction without playing.
//
// The property kinds: position, scale and rotation (Euler degrees) of the transform; alpha and
// colour of the widget (or the panel's alpha); width of the widget; fill amount of a sprite.
#include <functional>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"
#include "platform/ui/Event.h"

namespace engine::ui {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenCurve { Linear, EaseIn, EaseOut, EaseInOut, Bounce };

float EvaluateCurve(TweenCurve curve, float t);

class Tweener : public Component {
public:
    float duration = 1.0f;
    float delay = 0.0f;
    TweenStyle style = TweenStyle::Once;
    TweenCurve curve = TweenCurve::Linear;
    // A curve of the scene's own, used instead of `curve` when set (t in 0..1 -> factor).
    std::function<float(float)> customCurve;
    bool ignoreTimeScale = false;
    Event<> onFinished;

    // Progress 0..1 along the tween (before the curve).
    float tweenFactor() const { return m_factor; }
    bool forward() const { return m_forward; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void ResetToBeginning();
    // Applies the value at a factor (0 start, 1 end) through the curve.
    void Sample(float factor, bool finished);

    void Start() override;
    void Update() override;

    // Adds (or reuses) a tween of type T on the object, from its current value, and plays it.
    template <class T>
    static T* Begin(GameObject& object, float duration);

protected:
    virtual void OnUpdate(float factor, bool finished) = 0;
    // Takes the current value as `from` (used by Begin).
    virtual void SetStartToCurrentValue() = 0;

private:
    float m_factor = 0;
    float m_delayLeft = 0;
    bool m_forward = true;
    bool m_started = false;
};

class TweenPosition : public Tweener {
public:
    glm::vec3 from{0.0f}, to{0.0f};
    glm::vec3 value() const;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    void OnUpdate(float f, bool) override;
};

class TweenScale : public Tweener {
public:
    glm::vec3 from{1.0f}, to{1.0f};
    glm::vec3 value() const;
    void SetStartToCurrentValue() override { from = value(); }

protected:
    void OnUpdate(float f, bool) override;
};

class TweenRotation : public Tweener {
public:
    glm::vec3 from{0.0f}, to{0.0f}; // Euler degrees
    void SetStartToCurrentValue() override;

protected:
    void OnUpdate(float f, bool) override;
};

// Alpha of the widget on the object, or of its panel when it has no widget.
class TweenAlpha : public Tweener {
public:
    float from = 1, to = 1;
    float value() const;
    void SetValue(float a);
    void SetStartToCurrentValue() override { from = value(); }

protected:
    void OnUpdate(float f, bool) override;
};

class TweenColor : public Tweener {
public:
    Color from = Color::White(), to = Color::White();
    void SetStartToCurrentValue() override;

protected:
    void OnUpdate(float f, bool) override;
};

class TweenWidth : public Tweener {
public:
    float from = 100, to = 100;
    void SetStartToCurrentValue() override;

protected:
    void OnUpdate(float f, bool) override;
};

// Fill amount of the sprite on the object.
class TweenFill : public Tweener {
public:
    float from = 1, to = 1;
    float value() const;
    void SetStartToCurrentValue() override { from = value(); }

protected:
    void OnUpdate(float f, bool) override;
};

template <class T>
T* Tweener::Begin(GameObject& object, float duration) {
    T* tween = object.GetComponent<T>();
    if (!tween) tween = object.AddComponent<T>();
    tween->style = TweenStyle::Once;
    tween->duration = duration;
    tween->delay = 0;
    tween->SetStartToCurrentValue();
    tween->m_forward = true;
    tween->m_factor = 0;
    tween->m_delayLeft = 0;
    tween->m_started = true;
    tween->SetEnabled(true);
    if (duration <= 0) {
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

} // namespace engine::ui
