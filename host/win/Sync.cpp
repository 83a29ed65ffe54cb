// Semaphores and global memory of the single-threaded host.
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "win/hostonly/DialogScript.h"
#include "win/WinBase.h"

namespace {

// Keeps semaphores and global memory blocks in two maps keyed by made-up handle numbers. The
// create and allocate functions add an entry, the others look it up, and CloseHandle and
// GlobalFree erase it. An unknown handle gives the failure value of the function called. As the
// host has one thread, a wait never blocks: it takes a count or ends at once.
struct Semaphore {
    LONG count = 0;
    LONG maximum = 0;
};

std::map<HANDLE, Semaphore>& semaphores()
{
    static std::map<HANDLE, Semaphore> s;
    return s;
}

std::map<HGLOBAL, std::vector<unsigned char>>& blocks()
{
    static std::map<HGLOBAL, std::vector<unsigned char>> b;
    return b;
}

}  // namespace

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initial, LONG maximum, LPCWSTR)
{
    if (maximum <= 0 || initial < 0 || initial > maximum) return nullptr;
    static UINT_PTR next = 0x60010;
    HANDLE h = (HANDLE)next;
    // Numbers are not reused, so a closed handle stays unknown.
    next += 0x10;
    semaphores()[h] = Semaphore{initial, maximum};
    return h;
}

BOOL ReleaseSemaphore(HANDLE h, LONG count, LONG* previous)
{
    auto it = semaphores().find(h);
    // Comparing with maximum - count avoids the overflow that adding first could cause. With a
    // maximum of 5 and a count of 3, releasing 3 fails because 3 > 2, and the count stays at 3.
    if (it == semaphores().end() || count <= 0 || it->second.count > it->second.maximum - count) return FALSE;
    if (previous) *previous = it->second.count;
    it->second.count += count;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds)
{
    auto it = semaphores().find(h);
    if (it == semaphores().end()) return WAIT_FAILED;
    if (it->second.count > 0) {
        it->second.count--;
        return WAIT_OBJECT_0;
    }
    // No other thread could release the semaphore meanwhile, so a finite timeout counts as elapsed
    // immediately and an infinite wait is reported as a fault.
    if (milliseconds != INFINITE) return WAIT_TIMEOUT;
    win::ReportFault(L"a wait on a semaphore that no one can release failed");
    return WAIT_FAILED;
}

BOOL CloseHandle(HANDLE h) { return semaphores().erase(h) ? TRUE : FALSE; }

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    static UINT_PTR next = 0x70010;
    HGLOBAL h = (HGLOBAL)next;
    next += 0x10;
    // A request for 0 bytes gets one byte, so GlobalLock has a real address to return and
    // GlobalSize says 1.
    blocks()[h].assign(bytes ? bytes : 1, 0);  // always zeroed: no caller can rely on garbage
    (void)flags;
    return h;
}

LPVOID GlobalLock(HGLOBAL h)
{
    auto it = blocks().find(h);
    // The vector is not resized after allocation, so the pointer holds until GlobalFree. No lock
    // count is kept.
    return it == blocks().end() ? nullptr : it->second.data();
}

BOOL GlobalUnlock(HGLOBAL h) { return blocks().count(h) ? TRUE : FALSE; }

// Null means success; a handle that is not known comes back unchanged.
HGLOBAL GlobalFree(HGLOBAL h) { return blocks().erase(h) ? nullptr : h; }

SIZE_T GlobalSize(HGLOBAL h)
{
    auto it = blocks().find(h);
    return it == blocks().end() ? 0 : it->second.size();
}
