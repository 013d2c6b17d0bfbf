@echo off
sh -c "exit 3"
if errorlevel 4 echo not reached
if not errorlevel 3 echo not reached
if errorlevel 3 echo at least 3
if not errorlevel 1 echo the echo left 0
nosuchprogram
if errorlevel 1 if not errorlevel 2 echo not found is 1
sh -c "exit 3"
if not errorlevel 4 goto below
echo not reached
:below
echo below 4
sh -c "exit %1"
