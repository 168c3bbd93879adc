/*
 * Passes plain names through unchanged and sends "$" keys to GetText, whose null becomes empty
 * text.
 */
#include "formats/own/LocalizedName.h"

#include "formats/own/OwnReaderWorld.h"

String LocalizedName(const String& value)
{
    if (value[0] != '$')
        return value;
    const char* text = GUIManager::Instance().GetText(value.GetBuffer());
    return String(text ? text : "");
}
