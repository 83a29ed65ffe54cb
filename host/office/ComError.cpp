/*
 * Keeps a UTF-8 copy so what() can return a lasting pointer.
 */
#include "office/ComError.h"

_com_error::_com_error(HRESULT hr, const CString& description)
    : hr_(hr), description_(description), utf8_(description.utf8())
{}
