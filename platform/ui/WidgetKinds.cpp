/*
 * Describes the UI, tween and particle components by name, so that they can be set up from named
 * properties. Each kind ties a name to a class, and each property name to a member, a setter call,
 * a set of enum words or a link. Two templates supply what widgets and tweens share, WidgetKinds
 * builds the whole list, and RegisterWidgetKinds moves it into ComponentRegistry. Nothing is
 * registered until that last function is called, so it has to run before a kind is looked up by
 * name.
 */
#include "platform/ui/WidgetKinds.h"

#include <utility>

#include "platform/fx/ParticleForceField.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimation.h"
#include "platform/ui/TextList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"

namespace engine::ui {

namespace {

// Properties every widget has, on top of the kind's own.
template <class T> ComponentKind WidgetKind(std::string name) {
    // The members are named through Widget, so T must derive from it. Some properties overlap:
    // size writes width and height together, and alpha writes only color.a. Applied in this order,
    // a colour with alpha 1 followed by alpha 0.5 ends at 0.5; the other way round the colour
    // would overwrite the alpha. The template keyword is needed before Set because the expression
    // depends on T and Set is given explicit template arguments.
    return ComponentKind::Of<T>(std::move(name))
        .Field("width", &Widget::width)
        .Field("height", &Widget::height)
        .template Set<Widget, glm::vec2>("size", [](Widget& w, const glm::vec2& s) { w.SetSize(s.x, s.y); })
        .Field("pivot", &Widget::pivot)
        .Field("color", &Widget::color)
        .template Set<Widget, float>("alpha", [](Widget& w, const float& a) { w.SetAlpha(a); })
        .Field("depth", &Widget::depth)
        .Field("raycastTarget", &Widget::raycastTarget);
}

// Properties every tween has; from and to are the tween's own.
template <class T> ComponentKind TweenKind(std::string name) {
    // Timing and curve belong to Tweener, which T must derive from. Taking from and to through T
    // lets each tween keep its own value type there, and a class without both members does not
    // compile.
    return ComponentKind::Of<T>(std::move(name))
        .Field("duration", &Tweener::duration)
        .Field("delay", &Tweener::delay)
        .Enum("style", &Tweener::style,
              {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}})
        .Enum("curve", &Tweener::curve,
              {{"Linear", TweenCurve::Linear},
               {"EaseIn", TweenCurve::EaseIn},
               {"EaseOut", TweenCurve::EaseOut},
               {"EaseInOut", TweenCurve::EaseInOut},
               {"Bounce", TweenCurve::Bounce}})
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("from", &T::from)
        .Field("to", &T::to);
}

// Each kind is built as one chain of calls and added to a fresh list that the caller owns and may
// move from. Kinds started with WidgetKind accept the shared size, colour and depth properties;
// those started with ComponentKind::Of accept only what their own chain names.
std::vector<ComponentKind> WidgetKinds() {
    std::vector<ComponentKind> kinds;
    // The text goes through SetText, while the other properties name fields directly. A size that
    // follows the content is therefore not settled by setting those fields; UpdateLayout or
    // drawing brings it up to date.
    kinds.push_back(
        WidgetKind<Label>("Label")
            .Set<Label, std::string>("text", [](Label& l, const std::string& t) { l.SetText(t); })
            .Field("fontSize", &Label::fontSize)
            .Field("bold", &Label::bold)
            .Enum("alignment", &Label::alignment,
                  {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}})
            .Enum("overflow", &Label::overflow,
                  {{"ShrinkContent", Overflow::ShrinkContent},
                   {"ClampContent", Overflow::ClampContent},
                   {"ResizeFreely", Overflow::ResizeFreely},
                   {"ResizeHeight", Overflow::ResizeHeight}})
            .Field("supportMarkup", &Label::supportMarkup)
            .Field("spacingY", &Label::spacingY)
            .Field("maxLines", &Label::maxLines)
            .Enum("effect", &Label::effect,
                  {{"None", TextEffect::None},
                   {"Shadow", TextEffect::Shadow},
                   {"Outline", TextEffect::Outline}})
            .Field("effectColor", &Label::effectColor)
            .Field("effectDistance", &Label::effectDistance));
    // The picture is chosen by name through SetSpriteName; how it is drawn is set by the fields
    // after it.
    kinds.push_back(
        WidgetKind<Sprite>("Sprite")
            .Set<Sprite, std::string>("sprite", [](Sprite& s, const std::string& n) { s.SetSpriteName(n); })
            .Enum("type", &Sprite::type,
                  {{"Simple", SpriteType::Simple},
                   {"Sliced", SpriteType::Sliced},
                   {"Filled", SpriteType::Filled}})
            .Enum("fillDirection", &Sprite::fillDirection,
                  {{"Horizontal", FillDirection::Horizontal},
                   {"Vertical", FillDirection::Vertical},
                   {"Radial90", FillDirection::Radial90},
                   {"Radial180", FillDirection::Radial180},
                   {"Radial360", FillDirection::Radial360}})
            .Field("fillAmount", &Sprite::fillAmount)
            .Field("invert", &Sprite::invert));
    // A picture made at run time (a QR code); the scene gives only its size and tint.
    kinds.push_back(WidgetKind<RawImage>("RawImage"));
    kinds.push_back(ComponentKind::Of<SpriteAnimation>("SpriteAnimation")
                        .Field("namePrefix", &SpriteAnimation::namePrefix)
                        .Field("framesPerSecond", &SpriteAnimation::framesPerSecond)
                        .Field("loop", &SpriteAnimation::loop));
    // Enabling goes through SetEnabled rather than a field, so the button can react to the change.
    // Link is used for a member that refers to another object instead of holding a plain value.
    kinds.push_back(ComponentKind::Of<Button>("Button")
                        .Set<Button, bool>("isEnabled", [](Button& b, const bool& v) { b.SetEnabled(v); })
                        .Link("tweenTarget", &Button::tweenTarget)
                        .Field("pressedColor", &Button::pressedColor)
                        .Field("disabledColor", &Button::disabledColor));
    kinds.push_back(
        ComponentKind::Of<EventTrigger>("EventTrigger").Field("takesDrags", &EventTrigger::takesDrags));
    // The group comes before the value, so that switching on turns the group's others off.
    kinds.push_back(ComponentKind::Of<Toggle>("Toggle")
                        .Field("group", &Toggle::group)
                        .Field("optionCanBeNone", &Toggle::optionCanBeNone)
                        .Field("isEnabled", &Toggle::isEnabled)
                        .Set<Toggle, bool>("value", [](Toggle& t, const bool& v) { t.Set(v, false); })
                        .Link("checkmark", &Toggle::checkmark));
    // The value comes last: applied in this order, SetValue runs when the label, the character
    // limit and the input type are already in place.
    kinds.push_back(ComponentKind::Of<InputField>("InputField")
                        .Link("label", &InputField::label)
                        .Field("defaultText", &InputField::defaultText)
                        .Field("characterLimit", &InputField::characterLimit)
                        .Enum("inputType", &InputField::inputType,
                              {{"Standard", InputType::Standard}, {"Password", InputType::Password}})
                        .Set<InputField, std::string>(
                            "value", [](InputField& f, const std::string& v) { f.SetValue(v); }));
    // Both enums are nested in Grid, and their words are matched to its own values. Setting these
    // properties calls no method of the grid.
    kinds.push_back(
        ComponentKind::Of<Grid>("Grid")
            .Enum("arrangement", &Grid::arrangement,
                  {{"Horizontal", Grid::Arrangement::Horizontal}, {"Vertical", Grid::Arrangement::Vertical}})
            .Enum("sorting", &Grid::sorting,
                  {{"None", Grid::Sorting::None}, {"Alphabetic", Grid::Sorting::Alphabetic}})
            .Field("cellWidth", &Grid::cellWidth)
            .Field("cellHeight", &Grid::cellHeight)
            .Field("maxPerLine", &Grid::maxPerLine));
    kinds.push_back(ComponentKind::Of<ScrollView>("ScrollView")
                        .Enum("movement", &ScrollView::movement,
                              {{"Horizontal", ScrollView::Movement::Horizontal},
                               {"Vertical", ScrollView::Movement::Vertical},
                               {"Unrestricted", ScrollView::Movement::Unrestricted}})
                        .Link("content", &ScrollView::content)
                        .Field("springTime", &ScrollView::springTime));
    // The foreground is linked before the value, so in this order SetValue already has the
    // foreground it may need.
    kinds.push_back(ComponentKind::Of<Slider>("Slider")
                        .Link("foreground", &Slider::foreground)
                        .Set<Slider, float>("value", [](Slider& s, const float& v) { s.SetValue(v); }));
    kinds.push_back(ComponentKind::Of<TextList>("TextList")
                        .Link("label", &TextList::label)
                        .Field("paragraphHistory", &TextList::paragraphHistory));
    // A panel's alpha and depth are its own members, apart from those of Widget. Panel depth is
    // compared first: a widget of depth 50 in a panel of depth 0 is drawn below a widget of depth
    // 1 in a separate panel of depth 1. Alphas multiply, so a widget at 0.5 in a panel at 0.5 is
    // drawn at 0.25.
    kinds.push_back(ComponentKind::Of<Panel>("Panel")
                        .Field("alpha", &Panel::alpha)
                        .Field("depth", &Panel::depth)
                        .Field("clipping", &Panel::clipping)
                        .Field("clipSize", &Panel::clipSize)
                        .Field("clipOffset", &Panel::clipOffset));
    // Pointer hits count only for widgets that an active event system serves, so this setting
    // bears on which widgets get input.
    kinds.push_back(
        ComponentKind::Of<EventSystem>("EventSystem").Field("servesAll", &EventSystem::servesAll));
    // The tween kinds differ only in their class and name; the template gives each the same
    // property names. A new tween class needs a line of its own here to be known by name.
    kinds.push_back(TweenKind<TweenPosition>("TweenPosition"));
    kinds.push_back(TweenKind<TweenScale>("TweenScale"));
    kinds.push_back(TweenKind<TweenRotation>("TweenRotation"));
    kinds.push_back(TweenKind<TweenAlpha>("TweenAlpha"));
    kinds.push_back(TweenKind<TweenColor>("TweenColor"));
    kinds.push_back(TweenKind<TweenWidth>("TweenWidth"));
    kinds.push_back(TweenKind<TweenFill>("TweenFill"));
    // Particles draw as widgets among the others of their panel.
    kinds.push_back(WidgetKind<fx::ParticleSystem>("ParticleSystem")
                        .Field("duration", &fx::ParticleSystem::duration)
                        .Field("looping", &fx::ParticleSystem::looping)
                        .Field("playOnAwake", &fx::ParticleSystem::playOnAwake)
                        .Field("rateOverTime", &fx::ParticleSystem::rateOverTime)
                        .Field("burstCount", &fx::ParticleSystem::burstCount)
                        .Field("burstTime", &fx::ParticleSystem::burstTime)
                        .Field("maxParticles", &fx::ParticleSystem::maxParticles)
                        .Field("startLifetime", &fx::ParticleSystem::startLifetime)
                        .Field("lifetimeSpread", &fx::ParticleSystem::lifetimeSpread)
                        .Field("startSpeed", &fx::ParticleSystem::startSpeed)
                        .Field("speedSpread", &fx::ParticleSystem::speedSpread)
                        .Field("angle", &fx::ParticleSystem::angle)
                        .Field("spread", &fx::ParticleSystem::spread)
                        .Field("emitRadius", &fx::ParticleSystem::emitRadius)
                        .Field("gravity", &fx::ParticleSystem::gravity)
                        .Field("startColor", &fx::ParticleSystem::startColor)
                        .Field("endColor", &fx::ParticleSystem::endColor)
                        .Field("startSize", &fx::ParticleSystem::startSize)
                        .Field("endSize", &fx::ParticleSystem::endSize)
                        .Field("sprite", &fx::ParticleSystem::sprite)
                        .Field("seed", &fx::ParticleSystem::seed));
    // The force field is not described as a widget, so it takes no size, colour or depth, and its
    // position is a field of its own.
    kinds.push_back(ComponentKind::Of<fx::ParticleForceField>("ParticleForceField")
                        .Field("position", &fx::ParticleForceField::position)
                        .Field("strength", &fx::ParticleForceField::strength)
                        .Field("speed", &fx::ParticleForceField::speed)
                        .Field("killRadius", &fx::ParticleForceField::killRadius));
    return kinds;
}

} // namespace

void RegisterWidgetKinds() {
    // A static local is initialised on the first call only, even when several threads arrive
    // together, so later calls register nothing. If the initialiser throws, the next call runs it
    // again from the first kind.
    static const bool registered = [] {
        // The returned list lives until the loop ends, and the reference is not const, so each
        // kind can be moved into the registry instead of copied.
        for (ComponentKind& kind : WidgetKinds())
            ComponentRegistry::Register(std::move(kind));
        // The value carries no result; it only gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}

} // namespace engine::ui
