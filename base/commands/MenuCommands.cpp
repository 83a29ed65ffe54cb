/*
 * Defines two command handlers whose empty bodies change nothing.
 */
#include "base/commands/MenuCommands.h"

void cmdShowMenu() {}
void cmdDrag() {}
