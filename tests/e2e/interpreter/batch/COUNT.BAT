@echo off
:next
if "%1"=="" goto done
echo item %1
shift
goto next
:done
echo done
goto nowhere
echo not reached
