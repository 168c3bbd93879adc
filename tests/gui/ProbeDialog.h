// A dialog and a control that log what the context calls on them, with
// hooks a test sets to act from inside the handlers.
#pragma once

#include "engine/gui/VDialog.h"
#include "engine/gui/VTextLabel.h"

#include <functional>
#include <string>
#include <vector>

namespace guitest {

class ProbeDialog : public VDialog
{
    V_DECLARE_DYNCREATE(ProbeDialog)

public:
    ~ProbeDialog() override;
    void OnDialogReady() override;
    void OnInitDialog() override;
    void OnTick(float dt) override;
    void OnItemClicked(VMenuEventDataObject* event) override;

    // What happened, in order: "ready", "init", "tick", "click ITEM",
    // "destroyed", each followed by the dialog's ID name when it has one
    // (the probe labels add "ready LABEL").
    static std::vector<std::string> log;
    // Run inside the handlers when set.
    static std::function<void(ProbeDialog&)> onTick;
    static std::function<void(ProbeDialog&, VMenuEventDataObject&)> onClick;
    // Forgets the log and the hooks.
    static void ResetProbes();
};

class ProbeLabel : public VTextLabel
{
    V_DECLARE_DYNCREATE(ProbeLabel)

public:
    void OnDialogReady() override;
};

// Registers both classes (once).
void RegisterProbes();

}  // namespace guitest
