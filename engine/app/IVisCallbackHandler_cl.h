// The interface of an object that engine callbacks are sent to. An object
// receives nothing until it registers with a callback, which this engine's
// applications do not need.
#pragma once

class IVisCallbackDataObject_cl;

class IVisCallbackHandler_cl
{
public:
    virtual ~IVisCallbackHandler_cl() = default;
    virtual void OnHandleCallback(IVisCallbackDataObject_cl* data) = 0;
    // Handlers of one callback run in ascending order.
    virtual int GetCallbackOrder() { return 0; }
};
