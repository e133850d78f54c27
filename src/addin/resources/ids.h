// Resource ids. They are macros because the resource compiler reads them too.

#pragma once

#define IDS_NO_DOCUMENT 3020

#define IDR_APP_ID_SCRIPT 4000
#define IDR_ADDIN_SCRIPT 4001
#define IDR_PART_SCRIPT 4008
#define IDR_VIEW_SCRIPT 4019
#define IDR_HANDLER_SCRIPT 4020
#define IDR_PAGE_SCRIPT 4021
#define IDR_MOUSE_SCRIPT 4051

#define IDB_MENU 4063
#define IDD_ABOUT 4064
#define IDC_ABOUT_PICTURE 4064
#define IDB_ABOUT 4066
