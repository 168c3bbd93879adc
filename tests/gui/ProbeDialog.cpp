/*
 * Logs the calls made on a dialog and its labels as text in one static list, so that a test can
 * compare their order. The tick and click handlers run the base class first, then log, then call
 * the test's hook, so a hook already finds its own event in the log. RegisterProbes adds both
 * classes to the engine's module.
 */
#include "ProbeDialog.h"

#include "engine/gui/VGUIManager.h"

namespace guitest {

V_IMPLEMENT_DYNCREATE(ProbeDialog, VDialog)
V_IMPLEMENT_DYNCREATE(ProbeLabel, VTextLabel)

std::vector<std::string> ProbeDialog::log;
std::function<void(ProbeDialog&)> ProbeDialog::onTick;
std::function<void(ProbeDialog&, VMenuEventDataObject&)> ProbeDialog::onClick;

namespace {
// An event, followed by the dialog's ID name when it has one.
std::string Entry(const char* what, const VDialog& dialog)
{
    // Dereferenced unchecked: an ID without a name has to give an empty string, not null.
    const char* name = VGUIManager::GetIDName(dialog.GetID());
    return *name ? std::string(what) + " " + name : std::string(what);
}
}  // namespace

ProbeDialog::~ProbeDialog() { log.push_back(Entry("destroyed", *this)); }
void ProbeDialog::OnDialogReady() { log.push_back(Entry("ready", *this)); }
void ProbeDialog::OnInitDialog() { log.push_back(Entry("init", *this)); }

void ProbeDialog::OnTick(float dt)
{
    VDialog::OnTick(dt);
    log.push_back(Entry("tick", *this));
    if (onTick)
        onTick(*this);
}

void ProbeDialog::OnItemClicked(VMenuEventDataObject* event)
{
    VDialog::OnItemClicked(event);
    log.push_back(std::string("click ") + VGUIManager::GetIDName(event->item->GetID()));
    if (onClick)
        onClick(*this, *event);
}

// Log and hooks are static and outlive a dialog; a hook left set could call into locals of a
// finished test.
void ProbeDialog::ResetProbes()
{
    log.clear();
    onTick = nullptr;
    onClick = nullptr;
}

void ProbeLabel::OnDialogReady() { ProbeDialog::log.push_back(std::string("ready ") + VGUIManager::GetIDName(GetID())); }

void RegisterProbes()
{
    V_RUNTIME_CLASS(ProbeDialog).RegisterWithModule(VisionEnginePlugin::GetModule());
    V_RUNTIME_CLASS(ProbeLabel).RegisterWithModule(VisionEnginePlugin::GetModule());
}

}  // namespace guitest
