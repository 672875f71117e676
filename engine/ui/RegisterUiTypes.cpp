/*
 * Ties UI component classes to the type names that data files use, so it has to run before a file
 * naming one of them is read.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LandscapeRect.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

// The strings belong to the file format: a class can be renamed without touching them, but
// changing a string breaks the files that use the old one. A new UI component needs its own line
// here.
void RegisterUiTypes() {
    TypeRegistry::RegisterComponent<Canvas>("Canvas");
    TypeRegistry::RegisterComponent<CanvasScaler>("CanvasScaler");
    TypeRegistry::RegisterComponent<CanvasGroup>("CanvasGroup");
    TypeRegistry::RegisterComponent<RectTransform>("RectTransform");
    TypeRegistry::RegisterComponent<LandscapeRect>("LandscapeRect");
    TypeRegistry::RegisterComponent<Image>("Image");
    TypeRegistry::RegisterComponent<Text>("Text");
    TypeRegistry::RegisterComponent<Shadow>("Shadow");
    // Registered apart from its base Shadow although it adds no fields: the drawing code tells the
    // two apart by their dynamic type.
    TypeRegistry::RegisterComponent<Outline>("Outline");
    TypeRegistry::RegisterComponent<Button>("Button");
    TypeRegistry::RegisterComponent<Toggle>("Toggle");
    TypeRegistry::RegisterComponent<InputField>("InputField");
    TypeRegistry::RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    TypeRegistry::RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    TypeRegistry::RegisterComponent<Joystick>("Joystick");
}

}  // namespace Engine
