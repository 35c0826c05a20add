// Run by the system's script host: creates the server by its ProgID, as any
// scripting client would, and prints one line saying what happened.
function hex(n) {
    return (n >>> 0).toString(16);
}

var server;
try {
    server = new ActiveXObject("RW_Server.RunewayServer");
} catch (e) {
    WScript.Echo("not created: " + hex(e.number) + " " + e.message);
    WScript.Quit(0);
}

// The dispatch interface declares no members: any call is refused.
var call = "answered";
try {
    server.DrawString();
} catch (e) {
    call = "refused " + hex(e.number);
}
WScript.Echo("created: " + typeof server + ", member call " + call);
