@echo off
echo caller %1
call called first
echo back in caller
called second
echo not reached
