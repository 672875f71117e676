#pragma once

namespace Engine {

// A component that knows the size its element would like (text, layout groups).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
};

}  // namespace Engine
