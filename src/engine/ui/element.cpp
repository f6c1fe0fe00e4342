/*
 * Keeps the tree of screen elements and works out style and layout only when they are asked for.
 * Changes just leave marks: a stale style is marked on the element and everything below it, which
 * may inherit from it, while a stale layout is marked on the top, since the tree is laid out as a
 * whole. GetStyle and UpdateLayout clear these marks, and the transforms and bounds build on their
 * results.
 */
#include "engine/ui/element.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/ui/flex_layout.h"
#include "engine/ui/screen_asset.h"
#include "engine/ui/style_sheet.h"

namespace sh {
namespace {

template <class... Members>
bool IsOneOf(StylePatch::Property property, Members... members) {
    // Pointers to members of different types cannot be compared directly, so each is wrapped as a
    // Property first.
    return ((property == StylePatch::Property(members)) || ...);
}

/// The properties that are animated from frame to frame, and that must not cost a layout pass.
bool OnlyChangesLook(StylePatch::Property property) {
    return IsOneOf(property, &Style::opacity, &Style::translate, &Style::rotate, &Style::scale, &Style::visible,
                   &Style::background, &Style::color, &Style::tint, &Style::image);
}

bool IsInherited(StylePatch::Property property) {
    // An inherited property missing from this list would not reach the children until something
    // else made their styles stale.
    return IsOneOf(property, &Style::color, &Style::fontSize, &Style::outline, &Style::outlineColor, &Style::textAlign);
}

std::map<std::string_view, ElementFactory>& Factories() {
    // SH_ELEMENT registers from static initialisers, whose order across source files is not fixed,
    // so the map is built at first use. Its keys are views, and the names must outlive it, as
    // literals do.
    static std::map<std::string_view, ElementFactory> factories{{"Box", [] { return std::make_unique<Element>(); }}};
    return factories;
}

}  // namespace

bool Elements::Register(std::string_view type, ElementFactory factory) {
    // For a name already taken, emplace keeps the first factory and this returns false.
    return Factories().emplace(type, factory).second;
}

ElementFactory Elements::Find(std::string_view type) {
    const auto found = Factories().find(type);
    return found == Factories().end() ? nullptr : found->second;
}

Element::Element() = default;
Element::~Element() = default;

std::vector<Ref<Element>> Element::Children() const {
    std::vector<Ref<Element>> all;
    all.reserve(children.size());
    for (const auto& child : children) all.push_back(child.get());
    return all;
}

Ref<Element> Element::Add(const ScreenAsset& screen) {
    return Content().Add(screen.Instantiate());
}

// `index` may be at most the number of children. The child's subtree is marked because its styles
// were resolved without this parent.
void Element::Insert(std::unique_ptr<Element> child, std::size_t index) {
    child->parent = this;
    child->InvalidateStyle();
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    InvalidateLayout();
}

void Element::Remove() {
    // The pointer that Detach returns is dropped, so this element is destroyed here. A top element
    // has no parent and stays.
    if (parent) Detach();
}

void Element::BringToFront() {
    if (Element* owner = parent) owner->Add(Detach());
}

std::unique_ptr<Element> Element::Detach() {
    // Must come before the parent is cleared; afterwards the mark would land on this element and
    // not on the top of the tree it leaves.
    InvalidateLayout();
    auto& siblings = std::exchange(parent, nullptr)->children;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Element>::get);
    // Ownership is moved out first, as erasing a slot that still owned the element would destroy
    // it.
    std::unique_ptr<Element> self = std::move(*place);
    siblings.erase(place);
    return self;
}

Element* Element::FindMatch(std::string_view wanted, bool (*isOfType)(Element&)) {
    if ((wanted.empty() || name == wanted) && isOfType(*this)) return this;
    for (const auto& child : children) {
        if (Element* found = child->FindMatch(wanted, isOfType)) return found;
    }
    return nullptr;
}

void Element::ThrowMissing(std::string_view wanted) const {
    throw Fault(fmt::format("the screen element '{}' holds no '{}' of the type asked for", name, wanted));
}

std::vector<Element*> Element::Subtree() {
    std::vector<Element*> all;
    AddSubtreeTo(all);
    return all;
}

void Element::AddSubtreeTo(std::vector<Element*>& all) {
    all.push_back(this);
    for (const auto& child : children) child->AddSubtreeTo(all);
}

Ref<Element> Element::FindByClass(std::string_view styleClass) {
    for (Element* element : Subtree()) {
        if (element->HasClass(styleClass)) return element;
    }
    return {};
}

bool Element::HasClass(std::string_view styleClass) const {
    return std::ranges::find(classes, styleClass) != classes.end();
}

void Element::SetClass(std::string_view styleClass, bool present) {
    // Keeps each class in the list at most once and spares a new layout when nothing changes.
    if (HasClass(styleClass) == present) return;
    if (present) {
        classes.emplace_back(styleClass);
    } else {
        std::erase(classes, styleClass);
    }
    InvalidateStyle();
    InvalidateLayout();
}

const Style& Element::GetStyle() const {
    if (styleStale) {
        // Later steps override earlier ones: inherited values, then class rules, then the
        // element's own properties. Asking the parent first also refreshes any stale style above.
        resolved = parent ? parent->GetStyle().Inherited() : Style();
        if (!classes.empty()) Use<StyleSheet>().Apply(*this, resolved);
        own.ApplyTo(resolved);
        styleStale = false;
    }
    return resolved;
}

void Element::Set(const StylePatch& properties) {
    own.Merge(properties);
    InvalidateStyle();
    InvalidateLayout();
}

// The caller has already written the value into `resolved`, so the style goes stale only for the
// children's sake. Opacity marks nothing, color only styles, fontSize both styles and layout.
void Element::PropertyChanged(StylePatch::Property property) {
    if (IsOneOf(property, &Style::display)) displayedAt = Time::RealNow();
    if (IsInherited(property)) InvalidateStyle();
    if (!OnlyChangesLook(property)) InvalidateLayout();
}

void Element::InvalidateStyle() const {
    styleStale = true;
    for (const auto& child : children) child->InvalidateStyle();
}

void Element::InvalidateLayout() const {
    Top().layoutStale = true;
}

bool Element::IsShown() const {
    return GetStyle().display && GetStyle().visible && (!parent || parent->IsShown());
}

const Rect& Element::Layout() const {
    UpdateLayout();
    return rect;
}

void Element::UpdateLayout() const {
    // Elements may answer a change of their geometry with another; one that never settles waits for the next frame.
    constexpr int kMostPasses = 4;
    auto& top = const_cast<Element&>(Top());
    // The mark is cleared before the pass, so a change made during it sets the mark again and
    // brings another. After the last pass the mark is left standing for the next call.
    for (int pass = 0; pass < kMostPasses && std::exchange(top.layoutStale, false); ++pass) FlexLayout::Run(top);
}

glm::mat3 Element::ToParent() const {
    const Style& style = GetStyle();
    return AboutCentre(Layout().size, Layout().position + style.translate, style.rotate, style.scale);
}

Rect Element::Bounds() const {
    glm::mat3 toPanel = ToParent();
    // Each ancestor's transform goes on the left, so it acts after those below it. ToParent has
    // also brought `rect` up to date for the lines that follow.
    for (const Element* above = parent; above; above = above->parent) toPanel = above->ToParent() * toPanel;
    // Adds up how far each transformed side reaches along each axis: 100 by 50 turned by 90
    // degrees gives 50 by 100. The corner then follows from the transformed centre.
    const Vec2 size = glm::abs(Vec2(toPanel[0])) * rect.size.x + glm::abs(Vec2(toPanel[1])) * rect.size.y;
    return {Vec2(toPanel * Vec3(rect.size / 2.0f, 1)) - size / 2.0f, size};
}

}  // namespace sh
