#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/rect.h"
#include "engine/ui/style.h"

namespace sh {

class Fields;
class ScreenAsset;

/// A box on a screen. It owns its children; everyone else holds it by `Ref`.
class Element : public Tracked {
public:
    std::string name;

    Element();
    ~Element() override;

    /// The attributes that a template may give an element of this type.
    virtual void Describe(Fields&) {}

    Element* Parent() const { return parent; }
    std::vector<Ref<Element>> Children() const;

    /// Adds a last child, which is drawn over the others.
    template <class T>
    Ref<T> Add(std::unique_ptr<T> child) {
        T* added = child.get();
        Insert(std::move(child), children.size());
        return added;
    }

    /// Adds a new copy of a template as the last child.
    Ref<Element> Add(const ScreenAsset& screen);

    void Insert(std::unique_ptr<Element> child, std::size_t index);

    /// Takes the element out of its parent and destroys it with its children.
    void Remove();

    /// Makes the element the last of its parent's children.
    void BringToFront();

    /// The first element of that type and name, depth first, from this one down. An empty name matches any.
    template <class T = Element>
    Ref<T> Find(std::string_view wanted = {}) {
        return static_cast<T*>(FindMatch(wanted, [](Element& element) { return Cast<T>(&element) != nullptr; }));
    }

    /// Like `Find`, for an element that has to be there: without it this throws, and the fault says which it was.
    template <class T = Element>
    Ref<T> Require(std::string_view wanted = {}) {
        const Ref<T> found = Find<T>(wanted);
        if (!found) ThrowMissing(wanted);
        return found;
    }

    /// All elements of that type, in drawing order, from this one down.
    template <class T = Element>
    std::vector<Ref<T>> FindAll() {
        std::vector<Ref<T>> found;
        for (Element* element : Subtree()) {
            if (T* match = Cast<T>(element)) found.push_back(match);
        }
        return found;
    }

    Ref<Element> FindByClass(std::string_view styleClass);

    bool HasClass(std::string_view styleClass) const;
    void SetClass(std::string_view styleClass, bool present);
    void AddClass(std::string_view styleClass) { SetClass(styleClass, true); }
    const std::vector<std::string>& Classes() const { return classes; }

    /// The style that results from the parent, the classes and the element's own properties.
    const Style& GetStyle() const;

    /// Gives the element a property of its own, as in `Set(&Style::width, Percent(50))`.
    template <class T>
    void Set(T Style::* property, const std::type_identity_t<T>& value) {
        const bool changes = !(GetStyle().*property == value);
        own.Set(property, value);
        resolved.*property = value;
        if (changes) PropertyChanged(property);
    }
    void Set(const StylePatch& properties);

    /// An element that is not displayed takes no room; one that is not visible keeps its room.
    void SetDisplay(bool display) { Set(&Style::display, display); }
    void SetVisible(bool visible) { Set(&Style::visible, visible); }
    void Show() { SetDisplay(true); }
    void Hide() { SetDisplay(false); }
    void SetOpacity(float opacity) { Set(&Style::opacity, opacity); }
    void SetTranslate(Vec2 offset) { Set(&Style::translate, offset); }
    void SetRotation(float degrees) { Set(&Style::rotate, degrees); }
    void SetScale(float scale) { Set(&Style::scale, Vec2(scale)); }
    void SetColor(Color color) { Set(&Style::color, color); }
    void SetBackground(Color color) { Set(&Style::background, color); }
    void SetImage(const Image& image) { Set(&Style::image, image); }
    void SetTint(Color tint) { Set(&Style::tint, tint); }

    bool IsDisplayed() const { return GetStyle().display; }

    /// Whether this element and all above it are displayed and visible.
    bool IsShown() const;

    /// A disabled element is drawn as ever, but no button in it can be clicked.
    void SetEnabled(bool value) { enabled = value; }
    bool IsEnabledInHierarchy() const { return enabled && (!parent || parent->IsEnabledInHierarchy()); }

    /// The place that the layout gave the element inside its parent, before any transform.
    const Rect& Layout() const;

    /// Takes points of this element, counted from its top left corner, into its parent.
    glm::mat3 ToParent() const;

    /// The upright rectangle, in panel units, that holds the element as it is transformed.
    Rect Bounds() const;

    /// Lays out the whole tree that this element is part of, if anything in it has changed.
    void UpdateLayout() const;

    /// Where a template's children go. It is the element itself unless its type says otherwise.
    virtual Element& Content() { return *this; }

    /// Called once, when a template has given the element its attributes and children.
    virtual void OnBuilt() {}

protected:
    /// Called after a layout pass that moved or resized the element.
    virtual void OnGeometryChanged() {}

    /// The room that the element's own content, as opposed to its children, needs when it may be `width` wide.
    virtual Vec2 MeasureContent(float /*width*/) const { return Vec2(0); }

    void InvalidateLayout() const;

private:
    friend class FlexLayout;
    friend class ElementPainter;
    friend class Panel;

    Element* FindMatch(std::string_view wanted, bool (*isOfType)(Element&));
    [[noreturn]] void ThrowMissing(std::string_view wanted) const;
    std::vector<Element*> Subtree();
    void AddSubtreeTo(std::vector<Element*>& all);
    std::unique_ptr<Element> Detach();
    const Element& Top() const { return parent ? parent->Top() : *this; }
    void InvalidateStyle() const;
    void PropertyChanged(StylePatch::Property property);

    Element* parent = nullptr;
    std::vector<std::unique_ptr<Element>> children;
    std::vector<std::string> classes;
    bool enabled = true;
    double displayedAt = 0;  ///< In real seconds.

    StylePatch own;
    mutable Style resolved;
    mutable bool styleStale = true;

    Rect rect;
    Rect reportedRect;
    Vec2 naturalSize{0};
    mutable bool layoutStale = true;  ///< Counts only on the top of a tree.
};

using ElementFactory = std::unique_ptr<Element> (*)();

namespace Elements {

bool Register(std::string_view type, ElementFactory factory);

/// The factory of the class that templates call `type`, or null.
ElementFactory Find(std::string_view type);

}  // namespace Elements
}  // namespace sh

/// Makes an element class known to templates under its own name. Written once, in the class's .cpp file.
#define SH_ELEMENT(Type)                                   \
    [[maybe_unused]] static const bool kRegistered##Type = \
        ::sh::Elements::Register(#Type, []() -> std::unique_ptr<::sh::Element> { return std::make_unique<Type>(); })
