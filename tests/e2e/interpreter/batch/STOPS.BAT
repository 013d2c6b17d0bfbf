@echo off
echo before
sleep 30
echo after the program
:again
goto again
