; Ventrio's installer: a per-user installation that needs no administrator rights.
;
; The program reads and overwrites its data files beside its executable, so it must live in a
; folder its user can write to: %LOCALAPPDATA%\Programs\Ventrio, not Program Files. The installer
; holds the x64 and the x86 build and installs the one that matches the native architecture.
;
; Built by tools/package.sh, which defines:
;   VERSION      the project's version (from CMake), e.g. 1.0.0
;   VI_VERSION   the same in four parts for the version resource, e.g. 1.0.0.0
;   STAGE        the staging folder: win64/Ventrio and win32/Ventrio hold the stripped programs,
;                the factory data set and the Skins folder
;   ICON         the program's icon (.ico)
;   SIZE_KB_WIN64, SIZE_KB_WIN32   what each build takes on disk: the section holds both builds,
;                so the size NSIS counts would be about twice the installed one
;   OUTFILE      the installer to write
;
; Exit codes: 0 done, 1 cancelled by the user, 2 failed, 3 Ventrio was running and did not exit.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ventrio"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The program's single-instance mutex: while it exists, a copy runs and
; holds its files.
!define INSTANCE_MUTEX "ZR5608152L_Mutex"
!define EXIT_RUNNING 3
; A silent run gives a copy that is just closing this long to go.
!define SILENT_WAIT_MS 5000

Name "Ventrio"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Ventrio"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Ventrio ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VI_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Ventrio"
VIAddVersionKey /LANG=1033 "FileDescription" "Ventrio setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" ""

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_COMPONENTSPAGE_TEXT_TOP "Ventrio is installed for you alone and needs no administrator rights."
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_DIRECTORYPAGE_TEXT_TOP "Ventrio keeps your profiles and macros beside the program, so it needs a folder you can write to without administrator rights (not Program Files)."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderWritable
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\ventrio.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Ventrio now"
!define MUI_FINISHPAGE_TEXT "Ventrio is installed. It lives in the notification area while the mouse is connected.$\r$\n$\r$\nClick Finish to close Setup."
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!define RUNNING_TEXT "Ventrio is running and holds its files.$\r$\n$\r$\nExit it: right-click its icon in the notification area and choose Exit. (While the mouse is unplugged it runs without an icon: plug the mouse in, or end ventrio.exe in Task Manager.)$\r$\n$\r$\nThen choose Retry."

; Waits until no copy of Ventrio runs. Interactive: asks the user to exit it, with Retry and
; Cancel. Silent: waits SILENT_WAIT_MS. Leaves "ok" or "running" on the stack.
!macro WAIT_UNTIL_NOT_RUNNING prefix
Function ${prefix}WaitUntilNotRunning
    Push $0
    Push $1
    StrCpy $1 0
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p.r0'
        ${If} $0 P= 0
            StrCpy $0 "ok"
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        StrCpy $0 "running"
        ${If} ${Silent}
            ${If} $1 >= ${SILENT_WAIT_MS}
                ${Break}
            ${EndIf}
            Sleep 250
            IntOp $1 $1 + 250
        ${Else}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING_TEXT}" IDRETRY retry
            ${Break}
            retry:
        ${EndIf}
    ${Loop}
    Pop $1
    Exch $0
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_NOT_RUNNING ""
!insertmacro WAIT_UNTIL_NOT_RUNNING "un."

!macro ABORT_WHILE_RUNNING prefix
    Call ${prefix}WaitUntilNotRunning
    Pop $0
    ${If} $0 != "ok"
        SetErrorLevel ${EXIT_RUNNING}
        Abort
    ${EndIf}
!macroend

Section "Ventrio (required)" SecProgram
    SectionIn RO
    ; The user may have started the program again since the first question.
    !insertmacro ABORT_WHILE_RUNNING ""
    SetOutPath "$INSTDIR"
    SetOverwrite on
    ${If} ${IsNativeAMD64}
        File "${STAGE}/win64/Ventrio/ventrio.exe"
        File "${STAGE}/win64/Ventrio/ventrioctl.exe"
    ${Else}
        ; 32-bit Windows, and ARM64 Windows, which runs x86 programs.
        File "${STAGE}/win32/Ventrio/ventrio.exe"
        File "${STAGE}/win32/Ventrio/ventrioctl.exe"
    ${EndIf}
    File "${STAGE}/win64/Ventrio/config.bin"
    RMDir /r "$INSTDIR\Skins"
    File /r "${STAGE}/win64/Ventrio/Skins"

    ; The user's profiles, button labels and macros: installed only where missing, so that an
    ; upgrade keeps them.
    SetOverwrite off
    File "${STAGE}/win64/Ventrio/config0.bin"
    File "${STAGE}/win64/Ventrio/config1.bin"
    File "${STAGE}/win64/Ventrio/config2.bin"
    File "${STAGE}/win64/Ventrio/config3.bin"
    File "${STAGE}/win64/Ventrio/config4.bin"
    File "${STAGE}/win64/Ventrio/config5.bin"
    File "${STAGE}/win64/Ventrio/str.ini"
    File "${STAGE}/win64/Ventrio/str0.ini"
    File "${STAGE}/win64/Ventrio/str1.ini"
    File "${STAGE}/win64/Ventrio/str2.ini"
    File "${STAGE}/win64/Ventrio/str3.ini"
    File "${STAGE}/win64/Ventrio/str4.ini"
    File "${STAGE}/win64/Ventrio/str5.ini"
    File "${STAGE}/win64/Ventrio/record.ini"
    SetOverwrite on

    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Ventrio.lnk" "$INSTDIR\ventrio.exe"
SectionEnd

Section "Start Ventrio when I sign in to Windows" SecLogon
    WriteRegStr HKCU "${RUN_KEY}" "Ventrio" '"$INSTDIR\ventrio.exe"'
SectionEnd

Section "-Register"
    ; Unticked on an upgrade: the copy no longer starts at logon.
    ${IfNot} ${SectionIsSelected} ${SecLogon}
        DeleteRegValue HKCU "${RUN_KEY}" "Ventrio"
    ${EndIf}
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Ventrio"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ventrio.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function .onInit
    !insertmacro ABORT_WHILE_RUNNING ""
    ${If} ${IsNativeAMD64}
        SectionSetSize ${SecProgram} ${SIZE_KB_WIN64}
    ${Else}
        SectionSetSize ${SecProgram} ${SIZE_KB_WIN32}
    ${EndIf}
    ; An upgrade keeps the choice the last installation made about starting at logon.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${RUN_KEY}" "Ventrio"
    ${If} $0 != ""
    ${AndIf} $1 == ""
        !insertmacro UnselectSection ${SecLogon}
    ${EndIf}
FunctionEnd

; A folder the user cannot write to would install, then fail at the program's first Apply.
Function CheckFolderWritable
    StrCpy $1 "existed"
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        StrCpy $1 "new"
    ${EndIf}
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $0 "$INSTDIR\ventrio-write-test.tmp" w
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "You cannot write to this folder without administrator rights. Please choose a folder of your own, such as $LOCALAPPDATA\Programs\Ventrio."
        Abort
    ${EndIf}
    FileClose $0
    Delete "$INSTDIR\ventrio-write-test.tmp"
    ${If} $1 == "new"
        RMDir "$INSTDIR"
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro ABORT_WHILE_RUNNING "un."
FunctionEnd

Section "Uninstall"
    !insertmacro ABORT_WHILE_RUNNING "un."
    Delete "$SMPROGRAMS\Ventrio.lnk"
    DeleteRegValue HKCU "${RUN_KEY}" "Ventrio"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    Delete "$INSTDIR\ventrio.exe"
    Delete "$INSTDIR\ventrioctl.exe"
    Delete "$INSTDIR\config.bin"
    RMDir /r "$INSTDIR\Skins"

    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Also delete your profiles, button labels and macros?$\r$\n$\r$\nChoose No to keep them in $INSTDIR for a later installation." \
        /SD IDNO IDNO keep
        Delete "$INSTDIR\config0.bin"
        Delete "$INSTDIR\config1.bin"
        Delete "$INSTDIR\config2.bin"
        Delete "$INSTDIR\config3.bin"
        Delete "$INSTDIR\config4.bin"
        Delete "$INSTDIR\config5.bin"
        Delete "$INSTDIR\str.ini"
        Delete "$INSTDIR\str0.ini"
        Delete "$INSTDIR\str1.ini"
        Delete "$INSTDIR\str2.ini"
        Delete "$INSTDIR\str3.ini"
        Delete "$INSTDIR\str4.ini"
        Delete "$INSTDIR\str5.ini"
        Delete "$INSTDIR\record.ini"
        ; What an interrupted save leaves beside its file (platform/files.cpp), and what an
        ; interrupted profile list write leaves for the next start to finish
        ; (profiles/profile_files.h): with the profiles gone there is nothing left to finish.
        Delete "$INSTDIR\*.~*.tmp"
        Delete "$INSTDIR\*.pending"
        Delete "$INSTDIR\profile-moves.ini"
    keep:
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever else the user keeps there stays.
    RMDir "$INSTDIR"
SectionEnd
