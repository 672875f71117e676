#pragma once

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>

#include <cstddef>
#include <vector>

namespace Engine {

class Canvas;
class CanvasScaler;
class ContentSizeFitter;
class GameObject;
class RectTransform;
class Text;
class VerticalLayoutGroup;

// The tree of one root canvas, flattened parents first (drawing order). An element is laid
// out again only when a value its last layout read has changed: a RectTransform field, the
// object's scale or rotation, a measured text, a layout group or fitter setting, the screen
// or the scaler. Then so is its subtree, from the outermost layout group it sits in (a
// group's arrangement and its fitter's size hang on the children); nothing else depends on
// it. An element that only moved, its size the same, just has its subtree placed anew.
//
// The tree's shape (objects, their activation, which layout parts they carry) is read once.
// The UI parts tell the UI system when they are enabled, disabled or destroyed; ShapeHolds
// catches the rest (an object gone, moved or activated without any UI part noticing).
class CanvasLayout {
public:
    struct Element {
        GameObject* object;
        RectTransform* rect;       // null: the object passes its parent's rectangle through
        CanvasGroup::State group;  // as of the last UpdateGroups
    };

    explicit CanvasLayout(Canvas& canvas);

    const std::vector<Element>& elements() const { return _elements; }
    bool ShapeHolds() const;
    // Lays the tree out unless nothing it read last time has changed since.
    void Refresh();
    // Folds the CanvasGroups down the tree (alpha fades need no new layout).
    void UpdateGroups();

private:
    // How an element's inputs changed since its last layout, in rising order of work.
    enum class Change : unsigned char { None, Moved, Resized };

    // What the layout needs of an element beyond Element, kept beside it.
    struct Node {
        ObjectHandle handle;
        GameObject* parentObject;
        int parent;       // index, -1 for the root
        std::size_t end;  // one past its last descendant
        std::size_t childCount, activeChildren;
        std::size_t inputsAt;  // where its values start in _inputs
        CanvasGroup* canvasGroup;
        VerticalLayoutGroup* layoutGroup;
        std::vector<ContentSizeFitter*> fitters;
        std::vector<const Text*> texts;  // measured by a fitter here or a layout group above
        Rect rect;                       // what the children are laid out in
        glm::mat3 toScreen{1.0f};
        Rect fitParent;                // the parent rectangle the fitters saw
        Change change = Change::None;  // on the element to lay out again
    };

    void Read(GameObject& object, int parent);
    // Reads the element's layout inputs into _inputs at its place there.
    Change Capture(std::size_t index);
    // The element to lay out again when this one's inputs changed.
    std::size_t LayoutRoot(std::size_t index) const;
    // Places a moved element and its subtree anew: enough unless its size changed too or
    // something under it changed as well (false then).
    bool Move(std::size_t index);
    void LayOut(std::size_t begin, std::size_t end);
    // True when a fitter sized against a parent rectangle this pass then changed.
    bool LayOutOnce(std::size_t begin, std::size_t end);
    void PlaceRoot();
    void Place(std::size_t index);

    Canvas& _canvas;
    CanvasScaler* _scaler;
    int _renderMode, _sortingOrder;
    std::vector<Element> _elements;
    std::vector<Node> _nodes;
    LayoutInputs _inputs;
};

}  // namespace Engine
