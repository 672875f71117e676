#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Canvas;
class Component;
class FontLibrary;
class GameObject;
class Graphic;
class Input;
class InputField;
class Renderer;
class World;

// Runs the UI of a world: keeps the canvases laid out (in Render, and before any hit test),
// delivers the pointer, keyboard and gamepad to the elements (in Input) and builds the
// frame's quads and texts when the renderer asks for them. The same with or without a
// window; without a renderer sprites draw as sprite 0.
//
// Layouts come up to date in Render (headless too), before hit tests and Submit, and in
// UpdateLayout; each time a canvas is laid out again only where something its layout reads
// has changed (see CanvasLayout).
//
// Pointer events go to the topmost element under the pointer whose group blocks raycasts,
// then up its parents to the first object with a handler for the event, and to every
// handler on that object, unless a CanvasGroup above makes it non-interactable (then the
// event is swallowed). A click needs the press and the release on the same handler. A press
// swallowed so stays pending while the pointer is held: it is delivered, at the point it was
// made, as soon as the element it landed on takes input (a page fading in), and the drag so
// far follows at once.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void Input() override;
    void Render() override;

    // Brings every canvas's layout up to date for the current Screen size.
    void UpdateLayout();
    // This frame's quads and texts in drawable pixels (origin bottom-left, y up), in drawing
    // order; built on the first call of a frame.
    const std::vector<UiItem>& DrawList();
    void AppendDrawList(RenderFrame& frame);

    void SetRenderer(Renderer* renderer);
    Vec2 MeasureText(std::string_view text, float fontSize, bool bold);
    // text, or its longest start that fits in width with "…" after it (FontLibrary::FitToWidth).
    std::string FitText(std::string_view text, float width, float fontSize, bool bold);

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
    // Called by the UI parts a layout holds on to, when they are enabled, disabled or
    // destroyed: the canvases' trees are read anew before their next use.
    static void TreeChanged(const Component& part);

private:
    using Element = CanvasLayout::Element;

    // Up to date layouts with fresh CanvasGroup states, for hit tests and drawing.
    std::vector<CanvasLayout>& Layouts();
    void ReadTrees();
    void PointerDown(Vec2 point);
    // Hands the press to the handlers under `point`; false when a non-interactable group swallowed it.
    bool Press(Vec2 point);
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
    std::vector<CanvasLayout> _layouts;  // root canvases in drawing order
    bool _treeChanged = true;
    std::vector<UiItem> _drawList;
    std::uint64_t _drawnFrame = ~std::uint64_t{0};

    PointerEventData _pointer;
    Ref<GameObject> _pressed, _clickable, _dragged;
    bool _pressPending = false;
    Ref<InputField> _focus;
};

}  // namespace Engine
