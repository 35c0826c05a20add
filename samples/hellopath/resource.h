// Resource identifiers of hellopath. Strings, the About dialog, the menu and
// the accelerators share numbers with other kinds of resource, as Windows
// keeps one number space per resource type.
#pragma once

#define IDS_TITLE 103
#define IDS_GREETING 106
#define IDS_CLASS_NAME 109

#define IDI_LARGE 107
#define IDI_SMALL 108

#define IDR_MAIN_MENU 109
#define IDR_ACCELERATORS 109

#define IDD_ABOUT 103

#define IDM_ABOUT 104
#define IDM_EXIT 105

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
