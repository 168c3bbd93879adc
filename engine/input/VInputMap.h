// An input map: triggers, each with alternative inputs. The game makes one
// and binds nothing to it; it is kept for that call.
#pragma once

class VInputMap
{
public:
    VInputMap(int triggerCount, int alternativeCount) : triggers(triggerCount), alternatives(alternativeCount) {}
    int GetTriggerCount() const { return triggers; }
    int GetAlternativeCount() const { return alternatives; }

private:
    int triggers;      // trigger slots
    int alternatives;  // alternatives per trigger
};
