#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Canvas;
class FontLibrary;
class GameObject;
class Graphic;
class Input;
class InputField;
class RectTransform;
class Renderer;
class World;

// Runs the UI of a world: lays out the canvases, delivers the pointer, keyboard and gamepad
// to the elements (in Input) and builds the frame's quads and texts (in Render). The same
// with or without a window; without a renderer sprites draw as sprite 0.
//
// Pointer events go to the topmost element under the pointer whose group blocks raycasts,
// then up its parents to the first object with a handler for the event, and to every
// handler on that object, unless a CanvasGroup above makes it non-interactable (then the
// event is swallowed). A click needs the press and the release on the same handler.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void Input() override;
    void Render() override;

    // Lays out every canvas for the current Screen size.
    void UpdateLayout();
    // Quads and texts in drawable pixels (origin bottom-left, y up), in drawing order.
    const std::vector<UiItem>& DrawList() const { return _drawList; }
    // Adds this frame's list to `frame`, building it first if Render has not run yet.
    void AppendDrawList(RenderFrame& frame);

    void SetRenderer(Renderer* renderer);
    Vec2 MeasureText(std::string_view text, float fontSize, bool bold);

    // The topmost element catching the pointer at a UI point, or null.
    GameObject* Raycast(Vec2 uiPoint);
    // Window pixels (y down) to UI pixels (y up).
    static Vec2 ToUiPoint(Vec2 windowPixel);

    // What Enter, Space and a controller's A do: click the topmost visible, interactable
    // default control. False when none is up.
    bool Submit();

    InputField* FocusedField() const;
    void SetFocus(InputField* field);

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

private:
    struct Element {
        GameObject* object;
        RectTransform* rect;
        CanvasGroup::State group;
    };

    void Walk(GameObject& object, const Rect& parentRect, const glm::mat3& parentToScreen, CanvasGroup::State state);
    void Fit(GameObject& object);
    void PointerDown(Vec2 point);
    void PointerDrag(Vec2 point);
    void PointerUp(Vec2 point);
    void Keys(const Engine::Input& input);
    void BuildDrawList();
    void Draw(const Element& e, const Graphic& graphic);
    std::uint32_t SpriteFor(const std::string& name);

    World& _world;
    Renderer* _renderer = nullptr;
    std::unique_ptr<FontLibrary> _fonts;
    std::map<std::string, std::uint32_t> _sprites;
    std::vector<Canvas*> _canvases;
    std::vector<Element> _elements;
    std::vector<UiItem> _drawList;
    std::uint64_t _drawnFrame = ~std::uint64_t{0};

    PointerEventData _pointer;
    Ref<GameObject> _pressed, _clickable, _dragged;
    Ref<InputField> _focus;
};

}  // namespace Engine
