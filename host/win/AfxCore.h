/*
 * Gives objects run-time type information and routes window messages and commands to member
 * functions through static tables. The macros build, per class, a descriptor and a message map
 * that each point to the base class's, and lookups walk those links from the most derived class
 * upward. A message is matched on number, code and id range; the entry's captureless lambda then
 * unpacks WPARAM and LPARAM and calls the handler. Command UI takes the same path, with a CCmdUI
 * object carried in LPARAM and filled in by the handler.
 */
#pragma once
// The class library's core: run-time classes, command targets with their message maps, command UI,
// exceptions and the global helpers (AfxMessageBox, the resource module).
#include <cstring>

#include "sys/CString.h"
#include "win/AfxTypes.h"
#include "sys/HostAssert.h"
#include "win/CommCtrl.h"

#define afx_msg
#ifndef ASSERT
#define ASSERT(x) HOST_ASSERT(x)  // recorded and reported by the tests' end-of-test check (sys/HostAssert.h)
#endif
#ifndef VERIFY
// Still evaluates its argument and drops the result, so a call with side effects may stand inside
// it. The arguments of ASSERT_VALID and TRACE below disappear altogether.
#define VERIFY(x) ((void)(x))
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(x) ((void)0)
#endif
#ifndef TRACE
#define TRACE(...) ((void)0)
#endif

class CObject;

// The iteration position of the class library's collections and selections.
struct __POSITION {};
typedef __POSITION* POSITION;

// The macros fill this aggregate by position, so the order of the fields is part of their
// contract.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    // Null for classes set up with IMPLEMENT_DYNAMIC, and CreateObject then answers null instead
    // of an object.
    CObject* (*m_pfnCreateObject)();
    // Null at CObject, which is where IsDerivedFrom stops climbing.
    const CRuntimeClass* (*m_pfnGetBaseClass)();
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())
// Leaves the class in public access, so members declared after the macro are public unless a new
// specifier follows. The static getter answers for the class it is named on, the virtual one for
// the object's actual class.
#define DECLARE_DYNAMIC(theClass)                                                                                      \
public:                                                                                                                \
    static const CRuntimeClass* GetThisClass();                                                                        \
    const CRuntimeClass* GetRuntimeClass() const override;
#define DECLARE_DYNCREATE(theClass)                                                                                    \
    DECLARE_DYNAMIC(theClass)                                                                                          \
    static CObject* CreateObject();
// If baseClass declares no descriptor of its own, name lookup finds the nearest ancestor's
// GetThisClass, and the chain then skips the class in between.
#define IMPLEMENT_RUNTIMECLASS_(theClass, baseClass, creator)                                                          \
    const CRuntimeClass* theClass::GetThisClass()                                                                      \
    {                                                                                                                  \
        static const CRuntimeClass rc = {#theClass, (int)sizeof(theClass), creator, &baseClass::GetThisClass};         \
        return &rc;                                                                                                    \
    }                                                                                                                  \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return GetThisClass(); }
#define IMPLEMENT_DYNAMIC(theClass, baseClass) IMPLEMENT_RUNTIMECLASS_(theClass, baseClass, nullptr)
// Needs a default constructor. The object comes from new, so whoever calls CreateObject has to
// delete it.
#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                                       \
    CObject* theClass::CreateObject() { return new theClass; }                                                         \
    IMPLEMENT_RUNTIMECLASS_(theClass, baseClass, &theClass::CreateObject)

class CObject {
public:
    // Objects from CreateObject are held as CObject pointers, so deleting them through this type
    // needs the virtual destructor.
    virtual ~CObject() = default;
    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Starts from the virtual getter, so the answer depends on the object and not on the type of
    // the pointer it is called through.
    BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
};

// Exceptions of the data exchange: a failed DDX/DDV throws CUserException after its message.
class CException : public CObject {
public:
    // AfxThrowUserException throws by value, so the language ends the exception's life and there
    // is nothing to release here.
    void Delete() {}
};
// Has no descriptor of its own, so its run-time class is the inherited CObject one. Catch clauses
// tell it apart by its C++ type.
class CUserException : public CException {};
[[noreturn]] void AfxThrowUserException();

// Message maps. Each entry dispatches to a member of the class that declares the map; handler answers
// whether the message was handled and may set the result.
class CCmdTarget;
// A plain function pointer, which is why the lambdas of AFX_ENTRY must not capture: everything
// they need arrives through these four parameters.
typedef BOOL (*AFX_MSG_HANDLER)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);
// One row of a map. FindEntry compares message and code for equality and the id against a range,
// so rows that ignore code or id hold 0 there and are found by a lookup that passes 0.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    // Inclusive; entries for a single id repeat nID here.
    UINT nLastID;
    AFX_MSG_HANDLER handler;
};
// Rows have no count, so lpEntries must end with a row whose handler is null or the search runs
// past the array.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Added to a message number to keep notifications sent back to the control apart from those its
// parent handles. WM_COMMAND, 0x0111, becomes 0xBD11, so a parent's entry and a control's own
// entry cannot match the same lookup.
#define WM_REFLECT_BASE 0xBC00
#define WM_CTLCOLOR 0x0019
#define CN_COMMAND 0
// Lies outside the 16-bit range of control notification codes. It passes through OnCmdMsg as the
// int -1 and is cast back to UINT before the comparison, so both sides are 0xFFFFFFFF.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_KICKIDLE 0x036A

// Leaves the class in protected access, so public members declared after it need their own
// specifier.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and an array that END_MESSAGE_MAP closes, so the two must be paired with
// nothing but entries between them. The entries rely on the alias ThisClass and the closing macro
// on TheBaseClass. Since the lambdas sit inside a member function, they may call protected and
// private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Adds the terminating row, then links the map to the base class's getter. Without that link,
// messages the class does not list would not reach the base handlers.
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, nullptr                                                                                            \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// An unchecked downcast. It holds because a class's map is reached through objects of that class
// or of one derived from it.
#define AFX_THIS(t) static_cast<ThisClass*>(t)
// The body is a single macro argument, so commas in it must stay inside parentheses, and it has to
// return on every path. The casts to void quiet warnings for parameters a body leaves unused, and
// the trailing comma lets entries follow one another without separators.
#define AFX_ENTRY(msg, code, id, last, body)                                                                           \
    {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(last), [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) -> BOOL {  \
         (void)t;                                                                                                      \
         (void)w;                                                                                                      \
         (void)l;                                                                                                      \
         (void)r;                                                                                                      \
         body                                                                                                          \
     }},

// Commands and control notifications.
#define ON_COMMAND(id, fn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AFX_THIS(t)->fn(); return TRUE;)
// One handler serves the whole range and receives the actual id from the low word: for 100 to 110,
// command 105 calls fn(105).
#define ON_COMMAND_RANGE(id, last, fn)                                                                                 \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, last, AFX_THIS(t)->fn(LOWORD(w)); return TRUE;)
// l is the CCmdUI that DoUpdate passed as pExtra, so a lookup with this code must supply such an
// object.
#define ON_UPDATE_COMMAND_UI(id, fn)                                                                                   \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AFX_THIS(t)->fn((CCmdUI*)l); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, last, fn)                                                                       \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, last, AFX_THIS(t)->fn((CCmdUI*)l); return TRUE;)
// The handler gets no arguments; the range form below passes the control's id so that a shared
// handler can tell the senders apart.
#define ON_CONTROL(code, id, fn) AFX_ENTRY(WM_COMMAND, code, id, id, AFX_THIS(t)->fn(); return TRUE;)
#define ON_CONTROL_RANGE(code, id, last, fn)                                                                           \
    AFX_ENTRY(WM_COMMAND, code, id, last, AFX_THIS(t)->fn(LOWORD(w)); return TRUE;)
// BN_CLICKED is 0, the same value as CN_COMMAND, so this entry and an ON_COMMAND for the same id
// match the same lookup and whichever comes first is used.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
// The handler receives the result pointer and may write the reply through it. The message counts
// as handled whatever fn does.
#define ON_NOTIFY(code, id, fn) AFX_ENTRY(WM_NOTIFY, code, id, id, AFX_THIS(t)->fn((NMHDR*)l, r); return TRUE;)
// w carries the sender's id, passed on because the range alone does not say which control
// notified.
#define ON_NOTIFY_RANGE(code, id, last, fn)                                                                            \
    AFX_ENTRY(WM_NOTIFY, code, id, last, AFX_THIS(t)->fn((UINT)w, (NMHDR*)l, r); return TRUE;)
// Here fn returns the BOOL itself, so it can look at a notification and still answer FALSE to have
// it treated as unhandled.
#define ON_NOTIFY_EX(code, id, fn) AFX_ENTRY(WM_NOTIFY, code, id, id, return AFX_THIS(t)->fn((UINT)w, (NMHDR*)l, r);)
#define ON_NOTIFY_EX_RANGE(code, id, last, fn)                                                                         \
    AFX_ENTRY(WM_NOTIFY, code, id, last, return AFX_THIS(t)->fn((UINT)w, (NMHDR*)l, r);)
// The id is 0 because the control handles its own notification; a lookup for reflected messages
// must therefore pass id 0, not the control's id.
#define ON_NOTIFY_REFLECT(code, fn)                                                                                    \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, AFX_THIS(t)->fn((NMHDR*)l, r); return TRUE;)
#define ON_NOTIFY_REFLECT_EX(code, fn)                                                                                 \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, return AFX_THIS(t)->fn((NMHDR*)l, r);)
#define ON_CONTROL_REFLECT(code, fn)                                                                                   \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, AFX_THIS(t)->fn(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return AFX_THIS(t)->fn();)
// For messages without an unpacking macro: fn gets both parameters raw and its return value
// becomes the result.
#define ON_MESSAGE(msg, fn) AFX_ENTRY(msg, 0, 0, 0, *r = AFX_THIS(t)->fn(w, l); return TRUE;)

// Window messages (the handler names and signatures of the class library).
#define ON_WM_CREATE() AFX_ENTRY(WM_CREATE, 0, 0, 0, *r = AFX_THIS(t)->OnCreate((LPCREATESTRUCT)l); return TRUE;)
// Handlers without a return value leave *r untouched, so the sender sees whatever the dispatcher
// put there beforehand.
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, AFX_THIS(t)->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() AFX_ENTRY(WM_NCDESTROY, 0, 0, 0, AFX_THIS(t)->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, AFX_THIS(t)->OnClose(); return TRUE;)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, AFX_THIS(t)->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() AFX_ENTRY(WM_NCPAINT, 0, 0, 0, AFX_THIS(t)->OnNcPaint(); return TRUE;)
// The device context belongs to the sender. It is lent to a temporary CDC and taken out again
// before dc is destroyed, so the destructor finds no handle. A handler must not keep the pointer,
// which dies with the call.
#define ON_WM_ERASEBKGND()                                                                                             \
    AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, CDC dc; dc.m_hDC = (HDC)w; *r = AFX_THIS(t)->OnEraseBkgnd(&dc);                  \
              dc.m_hDC = nullptr; return TRUE;)
#define ON_WM_SIZE() AFX_ENTRY(WM_SIZE, 0, 0, 0, AFX_THIS(t)->OnSize((UINT)w, LOWORD(l), HIWORD(l)); return TRUE;)
// The rectangle is the sender's own, so a handler changes the drag by editing it in place.
#define ON_WM_SIZING() AFX_ENTRY(WM_SIZING, 0, 0, 0, AFX_THIS(t)->OnSizing((UINT)w, (LPRECT)l); return TRUE;)
// Positions are read as signed words, since a window can lie left of or above the origin:
// 0xFFF6FFFB gives x -5 and y -10. ON_WM_SIZE reads unsigned words because sizes are not negative.
#define ON_WM_MOVE() AFX_ENTRY(WM_MOVE, 0, 0, 0, AFX_THIS(t)->OnMove(GET_X_LPARAM(l), GET_Y_LPARAM(l)); return TRUE;)
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, AFX_THIS(t)->OnTimer((UINT_PTR)w); return TRUE;)
// Shared by the mouse messages whose parameters are key flags in w and a packed point in l. The
// wheel and leave messages differ and have their own entries.
#define AFX_MOUSE_ENTRY(msg, fn) AFX_ENTRY(msg, 0, 0, 0, AFX_THIS(t)->fn((UINT)w, CPoint(l)); return TRUE;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_ENTRY(WM_MOUSELEAVE, 0, 0, 0, AFX_THIS(t)->OnMouseLeave(); return TRUE;)
// The distance is the signed high word: 0xFF88 must arrive as -120, a turn towards the user, and
// would read as 65416 without the cast. The low word holds the key flags.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, *r = AFX_THIS(t)->OnMouseWheel(LOWORD(w), (short)HIWORD(w), CPoint(l));          \
              return TRUE;)
// w names the window that is losing the focus; in ON_WM_KILLFOCUS below it names the one receiving
// it.
#define ON_WM_SETFOCUS()                                                                                               \
    AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, AFX_THIS(t)->OnSetFocus(CWnd::FromHandle((HWND)w)); return TRUE;)
#define ON_WM_KILLFOCUS()                                                                                              \
    AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, AFX_THIS(t)->OnKillFocus(CWnd::FromHandle((HWND)w)); return TRUE;)
// The low word of l is the repeat count and the high word holds the scan code and key flags.
#define ON_WM_KEYDOWN()                                                                                                \
    AFX_ENTRY(WM_KEYDOWN, 0, 0, 0, AFX_THIS(t)->OnKeyDown((UINT)w, LOWORD(l), HIWORD(l)); return TRUE;)
#define ON_WM_KEYUP() AFX_ENTRY(WM_KEYUP, 0, 0, 0, AFX_THIS(t)->OnKeyUp((UINT)w, LOWORD(l), HIWORD(l)); return TRUE;)
#define ON_WM_CHAR() AFX_ENTRY(WM_CHAR, 0, 0, 0, AFX_THIS(t)->OnChar((UINT)w, LOWORD(l), HIWORD(l)); return TRUE;)
#define ON_WM_CONTEXTMENU()                                                                                            \
    AFX_ENTRY(WM_CONTEXTMENU, 0, 0, 0, AFX_THIS(t)->OnContextMenu(CWnd::FromHandle((HWND)w), CPoint(l)); return TRUE;)
#define ON_WM_SHOWWINDOW() AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, AFX_THIS(t)->OnShowWindow((BOOL)w, (UINT)l); return TRUE;)
// The cast to CScrollBar is unchecked and merely fits the handler's signature. Sliders send this
// message too, so a handler should not take the pointer as proof of a scroll bar. The position in
// the high word has 16 bits.
#define ON_WM_HSCROLL()                                                                                                \
    AFX_ENTRY(WM_HSCROLL, 0, 0, 0,                                                                                     \
              AFX_THIS(t)->OnHScroll(LOWORD(w), HIWORD(w), (CScrollBar*)CWnd::FromHandle((HWND)l));                    \
              return TRUE;)
#define ON_WM_VSCROLL()                                                                                                \
    AFX_ENTRY(WM_VSCROLL, 0, 0, 0,                                                                                     \
              AFX_THIS(t)->OnVScroll(LOWORD(w), HIWORD(w), (CScrollBar*)CWnd::FromHandle((HWND)l));                    \
              return TRUE;)
// The low word of l is the hit-test code and the high word the mouse message that caused the
// request. A nonzero result tells the sender that the cursor has been set.
#define ON_WM_SETCURSOR()                                                                                              \
    AFX_ENTRY(WM_SETCURSOR, 0, 0, 0, *r = AFX_THIS(t)->OnSetCursor(CWnd::FromHandle((HWND)w), LOWORD(l), HIWORD(l));   \
              return TRUE;)
// The handler sets limits by writing into the sender's structure, so there is no result to return.
#define ON_WM_GETMINMAXINFO()                                                                                          \
    AFX_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, AFX_THIS(t)->OnGetMinMaxInfo((MINMAXINFO*)l); return TRUE;)
// *r works in both directions: the dispatcher must place the control type in it before the call,
// and the handler's brush replaces it afterwards. The argument is read before the assignment
// stores the brush, so one variable can serve for both.
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_ENTRY(WM_CTLCOLOR, 0, 0, 0, CDC dc; dc.m_hDC = (HDC)w;                                                         \
              *r = (LRESULT)AFX_THIS(t)->OnCtlColor(&dc, CWnd::FromHandle((HWND)l), (UINT)(UINT_PTR)*r);               \
              dc.m_hDC = nullptr; return TRUE;)
#define ON_WM_DRAWITEM()                                                                                               \
    AFX_ENTRY(WM_DRAWITEM, 0, 0, 0, AFX_THIS(t)->OnDrawItem((int)w, (LPDRAWITEMSTRUCT)l); return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_ENTRY(WM_MEASUREITEM, 0, 0, 0, AFX_THIS(t)->OnMeasureItem((int)w, (LPMEASUREITEMSTRUCT)l); return TRUE;)
#define ON_WM_SYSCOMMAND() AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, AFX_THIS(t)->OnSysCommand((UINT)w, l); return TRUE;)
// The low word of w is the activation state and the high word tells whether the window is
// minimised; l is the other window involved.
#define ON_WM_ACTIVATE()                                                                                               \
    AFX_ENTRY(WM_ACTIVATE, 0, 0, 0, AFX_THIS(t)->OnActivate(LOWORD(w), CWnd::FromHandle((HWND)l), HIWORD(w));          \
              return TRUE;)
#define ON_WM_ENABLE() AFX_ENTRY(WM_ENABLE, 0, 0, 0, AFX_THIS(t)->OnEnable((BOOL)w); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    AFX_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, AFX_THIS(t)->OnWindowPosChanged((WINDOWPOS*)l); return TRUE;)
// Sent before the change takes effect, so edits to the structure alter the move or resize. The
// WM_WINDOWPOSCHANGED entry above reports a change already made.
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    AFX_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, AFX_THIS(t)->OnWindowPosChanging((WINDOWPOS*)l); return TRUE;)
#define ON_WM_NCHITTEST() AFX_ENTRY(WM_NCHITTEST, 0, 0, 0, *r = AFX_THIS(t)->OnNcHitTest(CPoint(l)); return TRUE;)
#define ON_WM_CAPTURECHANGED()                                                                                         \
    AFX_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, AFX_THIS(t)->OnCaptureChanged(CWnd::FromHandle((HWND)l)); return TRUE;)
#define ON_WM_GETDLGCODE() AFX_ENTRY(WM_GETDLGCODE, 0, 0, 0, *r = AFX_THIS(t)->OnGetDlgCode(); return TRUE;)
#define ON_WM_SYSCOLORCHANGE() AFX_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, AFX_THIS(t)->OnSysColorChange(); return TRUE;)
#define ON_WM_STYLECHANGED()                                                                                           \
    AFX_ENTRY(WM_STYLECHANGED, 0, 0, 0, AFX_THIS(t)->OnStyleChanged((int)w, (LPSTYLESTRUCT)l); return TRUE;)
// May follow the macro that uses it, because the name is looked up where the macro is expanded.
typedef STYLESTRUCT* LPSTYLESTRUCT;

class CCmdTarget;
// What OnCmdMsg fills in, instead of running the handler, when asked whether there is one.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    AFX_MSG_HANDLER handler = nullptr;
};

// The root of the message-map chain: its own map has no entries and no base, so a lookup that
// reaches it finds nothing and ends.
class CCmdTarget : public CObject {
public:
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override;
    // Finds the WM_COMMAND entry for a command id and code (CN_COMMAND, a control notification or
    // CN_UPDATE_COMMAND_UI) and runs it; with pHandlerInfo (an AFX_CMDHANDLERINFO) it only fills that in.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    // The static getter links a derived map to this one, while the virtual getter below picks the
    // map a search starts from. Both are needed: a virtual call in the links would return to the
    // most derived map again and again.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The first entry of this object's maps (most derived first) for a message, code and id.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
};

// The command-state object of ON_UPDATE_COMMAND_UI handlers; menu items and toolbar buttons take the state.
class CCmdUI {
public:
    // Must hold the command id before DoUpdate runs, since it is the key for both of its lookups.
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    class CMenu* m_pMenu = nullptr;
    // Optional window that receives the state at once; when null, the setters just record it in
    // the fields below.
    class CWnd* m_pOther = nullptr;
    // Set by Enable and cleared at the start of DoUpdate, so it tells whether the current handler
    // decided the enabled state itself.
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    // Goes through the virtual SetCheck, so an override of that one also covers radio items.
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(LPCTSTR text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Asks the target's ON_UPDATE_COMMAND_UI handler; answers whether one ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
    // What the handler asked for, where no menu or window takes it.
    BOOL m_bEnabled = TRUE;
    // DoUpdate does not reset this, the text or m_bEnabled. In an object used for several
    // commands, a handler that sets nothing leaves the previous values in place.
    int m_nCheck = 0;
    CString m_strText;
};

// The resource module lookups use (win/Resources.h), and the host program's instance.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();
class CWnd* AfxGetMainWnd();
// Stores the bare pointer without taking ownership. AfxMessageBox reads the window's handle
// through it, so it has to be replaced or set to null before that object is destroyed.
void AfxSetMainWnd(class CWnd* wnd);
// Equal arguments give the same name and register once. The returned string is kept by the
// function, so callers must not free it.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

// Message boxes go through MessageBoxW: answered by the script and printed (win/hostonly/DialogScript.h).
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// Loads the text and goes through the overload above. helpId is ignored by both.
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = (UINT)-1);

// Strings from the string tables (win/Resources.h).
BOOL AfxLoadString(UINT id, CString& out);
// Replaces %1 (and %2) in a string-table text or a literal, as the class library's formatting helpers do.
void AfxFormatString1(CString& out, UINT idFormat, LPCTSTR arg1);
void AfxFormatString2(CString& out, UINT idFormat, LPCTSTR arg1, LPCTSTR arg2);
CString AfxFormatText(LPCTSTR format, LPCTSTR arg1, LPCTSTR arg2 = nullptr);

// The wait cursor of a long operation; there is no cursor to change headless.
// The hourglass for the object's scope; headless there is no cursor to change.
class CWaitCursor {
public:
    // A constructor and destructor with bodies, even empty ones, keep compilers from warning about
    // a local that is declared just for its scope.
    CWaitCursor() {}
    ~CWaitCursor() {}
    void Restore() {}
};
