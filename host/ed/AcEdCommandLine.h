#pragma once
// The host's command-line window. A carriage return typed into it (WM_CHAR 13) ends the input that strings
// sent to the active document leave open; sent strings end their last input already here, so it adds no
// further input.
class CWnd;

CWnd* acedGetAcadDockCmdLine();
