@echo off
echo before
sleep 30
echo after the program
sleep 30 | sort
echo after the pipe
:again
goto again
