// Reads what a Windows screen reader reads of the program's windows, through
// UI Automation, one line per element, for the tests to compare.
//
//   uia_read tree              every window captioned as the program's, or
//                              "Warning", with every element under it
//   uia_read focus SECONDS     the element each focus-changed event names
//
// Each line: the element's depth under its window, control type, name, help
// text, full description (what Qt gives of a control's description), value,
// rectangle on the screen and whether it has the keyboard focus; "?" where
// UI Automation does not tell. A tree is read through UI Automation's C API,
// whose properties Wine 10 serves; the focus through its COM client, whose
// focus-changed events Wine 10 sends, but of whose property getters it
// serves only the name, the control type and the rectangle.

#define INITGUID
#include <initguid.h>
#include <windows.h>
#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Converts in two calls, the first only to learn the size in bytes. A length of -1 means the text
// ends at its null, which the size then counts: "abc" gives 4 bytes, and the last is popped below.
// An explicit length counts no null, so nothing is popped; a length of 0 makes the call return 0
// and gives an empty string, as a null pointer does.
std::string utf8(const wchar_t* text, int length = -1) {
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back();
    return out;
}

// Returns string literals, so the pointer stays good after the caller has cleared the value the
// type came from. "Other" is a type that was read but has no name here; the callers print "?"
// where the type could not be read.
const char* typeName(int type) {
    switch (type) {
    case UIA_ButtonControlTypeId: return "Button";
    case UIA_CheckBoxControlTypeId: return "CheckBox";
    case UIA_ComboBoxControlTypeId: return "ComboBox";
    case UIA_EditControlTypeId: return "Edit";
    case UIA_ListControlTypeId: return "List";
    case UIA_ListItemControlTypeId: return "ListItem";
    case UIA_PaneControlTypeId: return "Pane";
    case UIA_RadioButtonControlTypeId: return "RadioButton";
    case UIA_TextControlTypeId: return "Text";
    case UIA_TitleBarControlTypeId: return "TitleBar";
    case UIA_WindowControlTypeId: return "Window";
    case UIA_MenuBarControlTypeId: return "MenuBar";
    case UIA_ScrollBarControlTypeId: return "ScrollBar";
    case UIA_GroupControlTypeId: return "Group";
    case UIA_ImageControlTypeId: return "Image";
    case UIA_DocumentControlTypeId: return "Document";
    default: return "Other";
    }
}

// Escapes quotes and backslashes, so that a quote inside a value cannot be taken for its end: a"b
// is printed as "a\"b".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s)
        out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// A property as a COM getter gives it; "?" where UI Automation cannot tell.
std::string bstr(IUIAutomationElement* element, HRESULT (STDMETHODCALLTYPE IUIAutomationElement::*get)(BSTR*)) {
    BSTR value = nullptr;
    if (FAILED((element->*get)(&value)))
        return "?";
    // A null BSTR is a valid empty string, so a getter that succeeds with null prints "" and not
    // "?". The length comes from the BSTR itself, which may hold nulls inside the text.
    std::string out = quoted(utf8(value, value ? int(SysStringLen(value)) : 0));
    SysFreeString(value);
    return out;
}

// Prints one element through the COM getters, each failing on its own, so one unserved property
// does not cost the line the others. Unlike describeNode, it prints no description field.
void describe(IUIAutomationElement* element, int depth) {
    CONTROLTYPEID type = 0;
    const bool typeKnown = SUCCEEDED(element->get_CurrentControlType(&type));
    BOOL focused = FALSE;
    const bool focusKnown = SUCCEEDED(element->get_CurrentHasKeyboardFocus(&focused));
    std::string value = "?";
    IUIAutomationValuePattern* pattern = nullptr;
    // The call can succeed and still hand back null for an element without the pattern, so the
    // pointer is tested too; the value then stays "?".
    if (SUCCEEDED(element->GetCurrentPatternAs(UIA_ValuePatternId, IID_IUIAutomationValuePattern,
                                                reinterpret_cast<void**>(&pattern))) && pattern) {
        BSTR text = nullptr;
        if (SUCCEEDED(pattern->get_CurrentValue(&text)))
            value = quoted(utf8(text, text ? int(SysStringLen(text)) : 0));
        SysFreeString(text);
        pattern->Release();
    }
    // Zeroed because the result of the getter is not looked at: one that fails without writing
    // prints [0,0,0,0]. The edges are turned into width and height below, so left 100, top 50,
    // right 300, bottom 80 prints [100,50,200,30].
    RECT rect{};
    element->get_CurrentBoundingRectangle(&rect);
    std::printf("%d %s name=%s help=%s value=%s [%ld,%ld,%ld,%ld] focus=%s\n", depth,
                typeKnown ? typeName(int(type)) : "?",
                bstr(element, &IUIAutomationElement::get_CurrentName).c_str(),
                bstr(element, &IUIAutomationElement::get_CurrentHelpText).c_str(), value.c_str(),
                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                focusKnown ? (focused ? "yes" : "no") : "?");
}

// Called by EnumWindows for each top-level window, with tree's vector passed through the LPARAM.
// The caption must match in full, and hidden windows are left out.
BOOL CALLBACK collect(HWND window, LPARAM found) {
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 255);
    if (IsWindowVisible(window) &&
        (std::wcscmp(caption, L"calculation program") == 0 || std::wcscmp(caption, L"Warning") == 0))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    // FALSE would stop the enumeration at this window.
    return TRUE;
}

// The C API tells the properties most of the COM getters of Wine 10 leave
// unimplemented: the help text (a control's description) and the focus.
struct UiaCondition trueCondition{ConditionType_True};

// The type of the variant is checked as well as the result, since a property the element does not
// support can come back as a success holding something other than a string. VariantInit makes the
// VariantClear at the end valid even when nothing was written, and VariantClear frees the string,
// so the text is copied out first.
std::string nodeText(HUIANODE node, PROPERTYID property) {
    VARIANT value;
    VariantInit(&value);
    std::string out = "?";
    if (SUCCEEDED(UiaGetPropertyValue(node, property, &value)) && value.vt == VT_BSTR)
        out = quoted(utf8(value.bstrVal, int(SysStringLen(value.bstrVal))));
    VariantClear(&value);
    return out;
}

std::string nodeFlag(HUIANODE node, PROPERTYID property) {
    VARIANT value;
    VariantInit(&value);
    std::string out = "?";
    // A true VARIANT_BOOL is -1, not 1, so it is tested for being nonzero.
    if (SUCCEEDED(UiaGetPropertyValue(node, property, &value)) && value.vt == VT_BOOL)
        out = value.boolVal ? "yes" : "no";
    VariantClear(&value);
    return out;
}

const char* nodeType(HUIANODE node) {
    VARIANT value;
    VariantInit(&value);
    const char* out = "?";
    if (SUCCEEDED(UiaGetPropertyValue(node, UIA_ControlTypePropertyId, &value)) && value.vt == VT_I4)
        out = typeName(value.lVal);
    VariantClear(&value);
    return out;
}

// The rectangle comes as an array of four doubles: left, top, width, height. The fractions are cut
// off, and the order matches what describe prints.
std::string nodeRect(HUIANODE node) {
    VARIANT value;
    VariantInit(&value);
    std::string out = "[?]";
    if (SUCCEEDED(UiaGetPropertyValue(node, UIA_BoundingRectanglePropertyId, &value)) &&
        value.vt == (VT_R8 | VT_ARRAY) && value.parray) {
        double* numbers = nullptr;
        if (SUCCEEDED(SafeArrayAccessData(value.parray, reinterpret_cast<void**>(&numbers)))) {
            char text[96];
            std::snprintf(text, sizeof text, "[%ld,%ld,%ld,%ld]", long(numbers[0]), long(numbers[1]),
                          long(numbers[2]), long(numbers[3]));
            out = text;
            // The array must be unlocked before VariantClear, which cannot destroy a locked one.
            SafeArrayUnaccessData(value.parray);
        }
    }
    VariantClear(&value);
    return out;
}

// The temporary strings live until printf returns, so their c_str pointers are good for the whole
// call.
void describeNode(HUIANODE node, int depth) {
    std::printf("%d %s name=%s help=%s description=%s value=%s %s focus=%s\n", depth, nodeType(node),
                nodeText(node, UIA_NamePropertyId).c_str(),
                nodeText(node, UIA_HelpTextPropertyId).c_str(), nodeText(node, 30159).c_str(),
                nodeText(node, UIA_ValueValuePropertyId).c_str(), nodeRect(node).c_str(),
                nodeFlag(node, UIA_HasKeyboardFocusPropertyId).c_str());
}

// Gives the neighbour of a node in one direction, or null where there is none or the call fails;
// the caller releases it with UiaNodeRelease. The request asks for the element alone with no
// cached properties, and in full mode, so that nodeText and the others can query the returned node
// live.
HUIANODE navigate(HUIANODE node, NavigateDirection direction) {
    UiaCacheRequest request{&trueCondition, TreeScope_Element, nullptr, 0, nullptr, 0,
                            AutomationElementMode_Full};
    SAFEARRAY* data = nullptr;
    BSTR tree = nullptr;
    HUIANODE found = nullptr;
    if (SUCCEEDED(UiaNavigate(node, direction, &trueCondition, &request, &data, &tree)) && data) {
        // The result is a two-dimensional array, a row for each element; with the scope limited to
        // one element, its node is at row 0, column 0.
        LONG at[2] = {0, 0};
        VARIANT element;
        VariantInit(&element);
        if (SUCCEEDED(SafeArrayGetElement(data, at, &element)))
            UiaHUiaNodeFromVariant(&element, &found);
        SafeArrayDestroy(data);
    }
    SysFreeString(tree);
    return found;
}

// Prints a parent before its children, each level one deeper: a window is 0, its direct children
// 1. The node passed in stays the caller's to release; the children found here are released here.
void walkNode(HUIANODE node, int depth) {
    describeNode(node, depth);
    HUIANODE child = navigate(node, NavigateDirection_FirstChild);
    while (child) {
        walkNode(child, depth + 1);
        // The sibling is looked up from the child, so this must come before the child is released.
        HUIANODE next = navigate(child, NavigateDirection_NextSibling);
        UiaNodeRelease(child);
        child = next;
    }
}

int tree() {
    std::vector<HWND> windows;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        HUIANODE node = nullptr;
        // A window may have closed since it was collected; it is skipped and the rest are still
        // read.
        if (FAILED(UiaNodeFromHandle(window, &node)) || !node)
            continue;
        walkNode(node, 0);
        UiaNodeRelease(node);
    }
    // Marks a finished listing, printed even when no window matched, so a reader can tell an empty
    // result from a run cut short.
    std::printf("end\n");
    return 0;
}

// Receives focus events while focus waits. The object lives on that function's stack, so the
// reference count starts at 1 for its owner and Release never deletes.
class FocusHandler : public IUIAutomationFocusChangedEventHandler {
public:
    // Interlocked because UI Automation may call from its own threads.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_count); }
    ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&m_count); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (id == IID_IUnknown || id == IID_IUIAutomationFocusChangedEventHandler) {
            *out = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
            // The pointer handed out counts as a new reference, which the receiver gives back with
            // Release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Prints a line such as: focus 0 Button name="OK" and so on. The sender is only borrowed for
    // the call, so it is not released.
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override {
        std::printf("focus ");
        describe(sender, 0);
        // Output to a pipe is buffered in blocks; without the flush a reader would not see the
        // event as it happens.
        std::fflush(stdout);
        return S_OK;
    }

private:
    LONG m_count = 1;
};

int focus(IUIAutomation* automation, double seconds) {
    FocusHandler handler;
    if (FAILED(automation->AddFocusChangedEventHandler(nullptr, &handler)))
        return 3;
    // Printed only once the handler is registered, so a reader that waits for this line before
    // moving the focus misses no event for being early.
    std::printf("listening\n");
    std::fflush(stdout);
    // Milliseconds, so 0.5 seconds waits 500; the sleep below can lengthen the wait by about 20.
    const DWORD until = GetTickCount() + DWORD(seconds * 1000);
    while (GetTickCount() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(20);
    }
    // Must come before the handler goes out of scope, as UI Automation holds a pointer to it.
    automation->RemoveFocusChangedEventHandler(&handler);
    std::printf("end\n");
    return 0;
}

} // namespace

// Exit status: 0 when the mode ran, 2 for a missing or unknown mode, 3 when COM or the focus
// handler could not be set up, 4 when the automation client could not be created. The client is
// created for both modes, though tree does not use it.
int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 3;
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void**>(&automation))))
        return 4;
    const std::string mode = argv[1];
    // SECONDS defaults to 10; atof gives 0 for text that is no number, and then focus ends without
    // waiting.
    const int status = mode == "tree"    ? tree()
                       : mode == "focus" ? focus(automation, argc > 2 ? std::atof(argv[2]) : 10)
                                         : 2;
    std::fflush(stdout);
    // The interface must be released while COM is still initialized.
    automation->Release();
    CoUninitialize();
    return status;
}
