@echo off
sh -c "exit 3"
if errorlevel 4 echo not reached
if not errorlevel 3 echo not reached
if errorlevel 3 echo at least 3
if errorlevel 3 echo the echo left 3
nosuchprogram
if errorlevel 3 if not errorlevel 4 echo not found left 3
sh -c "kill -TERM $$"
if errorlevel 143 if not errorlevel 144 echo a signal is 128 and its number
cd nowhere
if errorlevel 143 if not errorlevel 144 echo a failed internal command left it
echo x > nodir\out.txt
if errorlevel 143 if not errorlevel 144 echo a failed redirection left it
sh -c "exit 3"
if not errorlevel 4 goto below
echo not reached
:below
echo below 4
sh -c "exit %1"
