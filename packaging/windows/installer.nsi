; The editor's installer for Windows, built by makensis (scripts/make-nsis-installer.sh) with:
;   PROGRAM_FILES  the lists of the program folder's files (scripts/nsis-program-files.sh)
;   ICON           the editor's .ico
;   VERSION        the version, as 0.81     VERSION_NUMBERS  the same as four numbers, 0.81.0.0
;   SIZE_KB        the folder's size        OUTPUT   the installer to write
; It proposes a folder of its own beside the game, found as the editor finds it, and installs
; for every user of the machine: the game's folder and Program Files need an administrator, and
; one install there serves every player. An installed editor that cannot write its folder keeps
; its working files in the player's %LOCALAPPDATA%. A 64-bit installer, like the editor: it reads
; the game's key in the registry's 32-bit view, and writes its own in the 64-bit one.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include "${PROGRAM_FILES}"

!define PRODUCT "Nebulark Character Editor"
!define PUBLISHER "The Nebulark Character Editor developers"
!define PROGRAM "NebularkCharacterEditor.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; Where the game's installer names its folder, in the registry's 32-bit view.
!define GAME_KEY "SOFTWARE\Microsoft\Rezirudur Edodi\Nebulark\1.0"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\NebularkCharacterEditor"

Name "${PRODUCT}"
OutFile "${OUTPUT}"
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 LegalCopyright "Copyright (C) ${PUBLISHER}"

Var DirectoryHint

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$DirectoryHint"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext all
  SetRegView 32
  ReadRegStr $0 HKLM "${GAME_KEY}" AppPath
  SetRegView default
  StrCpy $1 $0 "" -1
  ${If} $1 == "\"
    StrCpy $0 $0 -1
  ${EndIf}
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\*.*"
    StrCpy $1 "$0\${PRODUCT}"
    StrCpy $DirectoryHint "Nebulark is installed in $0. The editor goes into a folder of its own \
      there, as below; you may choose another folder, the editor finds the game wherever it is."
  ${Else}
    StrCpy $1 "$PROGRAMFILES\${PRODUCT}"
    StrCpy $DirectoryHint "Nebulark was not found: the registry does not name its folder. Choose \
      a folder for the editor; once the game is installed, the editor finds it."
  ${EndIf}
  ; A folder given with /D= stays.
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $1
  ${EndIf}
FunctionEnd

Section
  !insertmacro InstallProgramFiles
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize ${SIZE_KB}
SectionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; What the player made stays: EditorCostumes.ini, decompiled.ini, decompiled2.ini, the lock
; file, the backups, and the game beside it; the folder goes only when nothing is left in it.
Section Uninstall
  !insertmacro RemoveProgramFiles
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
