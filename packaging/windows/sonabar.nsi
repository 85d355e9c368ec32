; Sonabar's Windows installer, built by makensis from the shipped folder (cmake/WindowsShipping.cmake):
;   makensis -DVERSION=1.7.2 -DDIST=<folder> -DOUTFILE=<setup.exe> sonabar.nsi
; Installs for every user under Program Files, with a Start-menu entry and an entry under "Apps" to
; uninstall it. The uninstaller removes what it installed and the settings the program kept beside
; itself, then the folder when nothing else is left there. /S installs and uninstalls silently.
Unicode true
SetCompressor /SOLID lzma
Name "Sonabar ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Sonabar"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sonabar"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Sonabar"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${DIST}\sonabar.exe"
  File "${DIST}\sonabar.html"
  File "${DIST}\Language.de.txt"
  File "${DIST}\LICENSE.txt"
  File "${DIST}\Qt6Core.dll"
  File "${DIST}\Qt6Gui.dll"
  File "${DIST}\Qt6Widgets.dll"
  File "${DIST}\Qt6Network.dll"
  File "${DIST}\Qt6DBus.dll"
  File "${DIST}\libstdc++-6.dll"
  File "${DIST}\libgcc_s_seh-1.dll"
  File "${DIST}\libwinpthread-1.dll"
  SetOutPath "$INSTDIR\platforms"
  File "${DIST}\platforms\qwindows.dll"
  SetOutPath "$INSTDIR\styles"
  File "${DIST}\styles\qwindowsvistastyle.dll"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Sonabar.lnk" "$INSTDIR\sonabar.exe"
  SetRegView 64
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Sonabar"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Sonabar"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\sonabar.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Sonabar.lnk"
  Delete "$INSTDIR\sonabar.exe"
  Delete "$INSTDIR\sonabar.html"
  Delete "$INSTDIR\Language.de.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Qt6Core.dll"
  Delete "$INSTDIR\Qt6Gui.dll"
  Delete "$INSTDIR\Qt6Widgets.dll"
  Delete "$INSTDIR\Qt6Network.dll"
  Delete "$INSTDIR\Qt6DBus.dll"
  Delete "$INSTDIR\libstdc++-6.dll"
  Delete "$INSTDIR\libgcc_s_seh-1.dll"
  Delete "$INSTDIR\libwinpthread-1.dll"
  Delete "$INSTDIR\platforms\qwindows.dll"
  RMDir "$INSTDIR\platforms"
  Delete "$INSTDIR\styles\qwindowsvistastyle.dll"
  RMDir "$INSTDIR\styles"
  ; Where the folder could be written (an administrator's run), the settings were kept here.
  Delete "$INSTDIR\Sonabar.ini"
  Delete "$INSTDIR\Sonabar.conf"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  SetRegView 64
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
