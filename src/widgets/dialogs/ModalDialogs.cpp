#include "widgets/dialogs/ModalDialogs.h"

namespace cmn
{

namespace
{
bool dismissIfOfKind (juce::Component* component, DismissibleDialog::Kind kind)
{
    auto* dialog = dynamic_cast<DismissibleDialog*> (component);

    if (dialog == nullptr || dialog->getDialogKind() != kind)
        return false;

    dialog->dismissAsync();
    return true;
}
} // namespace

void closeModalDialogs (juce::Component* component, int result)
{
    if (component == nullptr)
        return;

    if (auto* window = component->findParentComponentOfClass<juce::DialogWindow>())
        return window->exitModalState (result);

    for (const auto kind : { DismissibleDialog::Kind::callOut, DismissibleDialog::Kind::fullClient })
        for (auto* parent = component->getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
            if (dismissIfOfKind (parent, kind))
                return;
}

void FloatingWindow::closeAll()
{
    for (auto index = juce::Component::getNumCurrentlyModalComponents(); --index >= 0;)
        dismissIfOfKind (juce::Component::getCurrentlyModalComponent (index), DismissibleDialog::Kind::callOut);
}

void FloatingWindow::bringAllToFront()
{
    juce::ModalComponentManager::getInstance()->bringModalComponentsToFront();
}

} // namespace cmn
