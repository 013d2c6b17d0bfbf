@echo off
echo 0=%0 1=%1 2=%2 3=%3 9=[%9]
shift
echo 0=%0 1=%1 2=%2 3=[%3]
set greeting=hello
echo %greeting%, %GREETING%, [%unset%], 100%%
