// The class "TreeList" is registered once per process, and a module that goes away takes no window with
// it that would run its unloaded procedure.
#include <dlfcn.h>

#include "parcel/treelist/test/TreeListFixture.h"

#ifndef TREELIST_TEST_MODULE
#error "the test module's path is given by the build"
#endif

namespace treelisttest {
namespace {

using ClassRegistration = TreeListTest;

TEST_F(ClassRegistration, SecondRegistrationUsesTheExistingClass)
{
    WNDCLASSEXW before{};
    ASSERT_TRUE(GetClassInfoExW(nullptr, TREELIST_CLASSNAME, &before));
    EXPECT_EQ(1, RegisterTreeListClass());
    WNDCLASSEXW after{};
    ASSERT_TRUE(GetClassInfoExW(nullptr, TREELIST_CLASSNAME, &after));
    EXPECT_EQ(before.lpfnWndProc, after.lpfnWndProc);
    EXPECT_EQ(8, after.cbWndExtra);
    EXPECT_EQ((UINT)CS_DBLCLKS, after.style);
}

// Made by the module directly, or as dialogs make it, through CTreeListCtrl::Create: the class library's
// procedure then stands in the window, yet the module's procedure runs beneath it.
TEST_F(ClassRegistration, UnloadingTheRegisteringModuleLeavesNoWindowOnItsProcedure)
{
    for (const char* creator : {"TestModuleCreate", "TestModuleCreateCtrl"}) {
        SCOPED_TRACE(creator);
        // This process's copy gives the class up so that the module registers its own.
        ASSERT_TRUE(UnregisterClassW(TREELIST_CLASSNAME, nullptr));
        void* module = dlopen(TREELIST_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, module) << dlerror();
        auto create = (HWND(*)(HWND))dlsym(module, creator);
        ASSERT_NE(nullptr, create);
        HWND fromModule = create(parent_);
        ASSERT_NE(nullptr, fromModule);
        // Created here, the window runs the module's procedure: the class is the module's.
        EXPECT_EQ(1, RegisterTreeListClass());
        tree_ =
            CreateWindowExW(0, TREELIST_CLASSNAME, nullptr, WS_CHILD, 0, 0, 50, 50, parent_, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, tree_);
        WNDCLASSEXW wc{};
        ASSERT_TRUE(GetClassInfoExW(nullptr, TREELIST_CLASSNAME, &wc));
        EXPECT_EQ((LONG_PTR)wc.lpfnWndProc, GetWindowLongPtrW(tree_, GWLP_WNDPROC));
        dlclose(module);
        EXPECT_FALSE(IsWindow(fromModule));
        EXPECT_FALSE(IsWindow(tree_));
        EXPECT_FALSE(GetClassInfoExW(nullptr, TREELIST_CLASSNAME, &wc)) << "the class was withdrawn";
        // The next control registers this copy's procedure and works.
        ASSERT_EQ(1, RegisterTreeListClass());
        tree_ =
            CreateWindowExW(0, TREELIST_CLASSNAME, nullptr, WS_CHILD, 0, 0, 50, 50, parent_, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, tree_);
        EXPECT_NE(nullptr, Insert(L"alive"));
        EXPECT_EQ(1, Send(TVM_GETCOUNT));
        DestroyWindow(tree_);
        tree_ = nullptr;
    }
}

}  // namespace
}  // namespace treelisttest
