#include "platform/res/ComponentRegistry.h"

#include <charconv>
#include <cmath>
#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimation.h"
#include "platform/ui/TextList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"

namespace engine {

namespace {

using namespace engine::ui;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

template <class N> N ParseNumber(std::string_view text) {
    N value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(Quoted(text) + " is not a number");
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(value)) throw std::invalid_argument(Quoted(text) + " is not a finite number");
    return value;
}

template <int N> glm::vec<N, float> ParseVector(std::string_view text) {
    std::vector<float> numbers = ParseNumbers(text);
    if (numbers.size() != N)
        throw std::invalid_argument(Quoted(text) + " is not " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i)
        v[i] = numbers[static_cast<size_t>(i)];
    return v;
}

// Properties every widget has, on top of the kind's own.
template <class T> ComponentKind WidgetKind(std::string name) {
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

// The widget kinds of platform/ui, each with the properties a scene sets.
std::vector<ComponentKind> WidgetKinds() {
    std::vector<ComponentKind> kinds;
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
    kinds.push_back(ComponentKind::Of<SpriteAnimation>("SpriteAnimation")
                        .Field("namePrefix", &SpriteAnimation::namePrefix)
                        .Field("framesPerSecond", &SpriteAnimation::framesPerSecond)
                        .Field("loop", &SpriteAnimation::loop));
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
    kinds.push_back(ComponentKind::Of<InputField>("InputField")
                        .Link("label", &InputField::label)
                        .Field("defaultText", &InputField::defaultText)
                        .Field("characterLimit", &InputField::characterLimit)
                        .Enum("inputType", &InputField::inputType,
                              {{"Standard", InputType::Standard}, {"Password", InputType::Password}})
                        .Set<InputField, std::string>(
                            "value", [](InputField& f, const std::string& v) { f.SetValue(v); }));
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
    kinds.push_back(ComponentKind::Of<Slider>("Slider")
                        .Link("foreground", &Slider::foreground)
                        .Set<Slider, float>("value", [](Slider& s, const float& v) { s.SetValue(v); }));
    kinds.push_back(ComponentKind::Of<TextList>("TextList")
                        .Link("label", &TextList::label)
                        .Field("paragraphHistory", &TextList::paragraphHistory));
    kinds.push_back(ComponentKind::Of<Panel>("Panel")
                        .Field("alpha", &Panel::alpha)
                        .Field("depth", &Panel::depth)
                        .Field("clipping", &Panel::clipping)
                        .Field("clipSize", &Panel::clipSize)
                        .Field("clipOffset", &Panel::clipOffset));
    kinds.push_back(
        ComponentKind::Of<EventSystem>("EventSystem").Field("servesAll", &EventSystem::servesAll));
    kinds.push_back(TweenKind<TweenPosition>("TweenPosition"));
    kinds.push_back(TweenKind<TweenScale>("TweenScale"));
    kinds.push_back(TweenKind<TweenRotation>("TweenRotation"));
    kinds.push_back(TweenKind<TweenAlpha>("TweenAlpha"));
    kinds.push_back(TweenKind<TweenColor>("TweenColor"));
    kinds.push_back(TweenKind<TweenWidth>("TweenWidth"));
    kinds.push_back(TweenKind<TweenFill>("TweenFill"));
    return kinds;
}

using KindMap = std::map<std::string, std::shared_ptr<const ComponentKind>, std::less<>>;

KindMap& Kinds() {
    static KindMap kinds = [] {
        KindMap map;
        for (ComponentKind& kind : WidgetKinds()) {
            std::string name = kind.name();
            map[name] = std::make_shared<const ComponentKind>(std::move(kind));
        }
        return map;
    }();
    return kinds;
}

} // namespace

std::vector<float> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        size_t end = text.find_first_of(" \t", i);
        if (end == std::string_view::npos) end = text.size();
        numbers.push_back(ParseNumber<float>(text.substr(i, end - i)));
        i = end;
    }
    return numbers;
}

PropertyValue Property::Parse(std::string_view text) const {
    switch (type) {
    case PropertyType::Bool:
        if (text == "true") return true;
        if (text == "false") return false;
        throw std::invalid_argument(Quoted(text) + " is not true or false");
    case PropertyType::Int:
        return ParseNumber<int>(text);
    case PropertyType::Float:
        return ParseNumber<float>(text);
    case PropertyType::Text:
        return std::string(text);
    case PropertyType::Color:
        if (auto c = Color::FromHex(text)) return *c;
        throw std::invalid_argument(Quoted(text) + " is not a colour (rrggbb or rrggbbaa)");
    case PropertyType::Vec2:
        return ParseVector<2>(text);
    case PropertyType::Vec3:
        return ParseVector<3>(text);
    case PropertyType::Enum: {
        std::string names;
        for (const auto& [name, value] : enumValues) {
            if (name == text) return value;
            names += (names.empty() ? "" : ", ") + name;
        }
        throw std::invalid_argument(Quoted(text) + " is not one of " + names);
    }
    case PropertyType::Link:
        if (text.empty()) throw std::invalid_argument("the path is empty");
        return std::string(text);
    }
    throw std::invalid_argument("unknown property type");
}

int ComponentKind::FindProperty(std::string_view name) const {
    for (size_t i = 0; i < m_properties.size(); ++i)
        if (m_properties[i].name == name) return static_cast<int>(i);
    return -1;
}

ComponentKind& ComponentKind::Add(Property property) {
    // A kind may redefine a property it inherited; the later definition takes the earlier's place.
    if (int i = FindProperty(property.name); i >= 0)
        m_properties[static_cast<size_t>(i)] = std::move(property);
    else
        m_properties.push_back(std::move(property));
    return *this;
}

void ComponentRegistry::Register(ComponentKind kind) {
    std::string name = kind.name();
    Kinds()[name] = std::make_shared<const ComponentKind>(std::move(kind));
}

std::shared_ptr<const ComponentKind> ComponentRegistry::Find(std::string_view name) {
    auto& kinds = Kinds();
    auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, kind] : Kinds())
        names.push_back(name);
    return names;
}

std::string ShortTypeName(const std::string& full) {
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace engine
